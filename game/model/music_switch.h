#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_label.h"

namespace game {

/// The grown-ups' music switch: a button bound to toggle() turns the background music on or
/// off through the MusicManager (which keeps the choice across runs), and the label says
/// which it is now. With text keys set and a MultilanguageText on the label, the label shows
/// the key's text in the current language and follows language changes; otherwise it shows
/// onText or offText as written.
class MusicSwitch : public engine::Component {
 public:
  engine::Handle<engine::UiLabel> label;
  std::string onText = "Music: on";
  std::string offText = "Music: off";
  std::string onKey;
  std::string offKey;

  void toggle();
  /// Shows the state the music is in; the panel may open before the music manager exists.
  void refresh();

 protected:
  void onEnable() override;
};

}  // namespace game
