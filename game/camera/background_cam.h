#pragma once

#include "engine/core/component.h"

namespace game {

/// Keeps one background camera across every scene: the first one renames its object
/// "[BackgroundCamera]" and persists it; any later one destroys its own object.
class BackgroundCam : public engine::Component {
 public:
  static constexpr const char* kObjectName = "[BackgroundCamera]";

 protected:
  void onCreate() override;
};

}  // namespace game
