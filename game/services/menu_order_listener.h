#pragma once

#include "engine/core/component.h"

namespace game {

class KestroAnalytics;

/// The main menu as the analytics component meets it, so that the analytics side never
/// reaches into the menu's folder: the component its set-up looks for in the loaded scenes.
class MenuOrderListener : public engine::Component {
 public:
  /// The menu's icon set-up, called when the analytics component is created.
  virtual void IconInitSize() = 0;
  /// Called right after: the menu subscribes to the analytics' "menu order settled" signal.
  virtual void followMenuOrder(KestroAnalytics& analytics) = 0;
};

}  // namespace game
