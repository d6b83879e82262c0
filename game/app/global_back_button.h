#pragma once

#include "engine/core/component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// The minigames' back button: its parent's canvas draws on the "UI" sorting layer, and a
/// press goes back to the main menu through the loading screen. The device's back key
/// (Android's) presses it too, while the button is shown.
class GlobalBackButton : public engine::Component {
 public:
  void BackToMainMenu();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
};

}  // namespace game
