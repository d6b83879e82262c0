#include "game/app/global_back_button.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/platform/back_key.h"
#include "engine/ui/canvas.h"
#include "game/app/game_loading_screen.h"
#include "game/app/scene_indices.h"

namespace game {

void GlobalBackButton::onStart() {
  engine::SceneObject* parent = object().parent();
  if (engine::Canvas* canvas = parent ? parent->getComponent<engine::Canvas>() : nullptr) {
    canvas->setSortingLayerName("UI");
  }
  engine::installBackKey(engine()).pressed().subscribe(this, [this] {
    if (object().activeInHierarchy() && enabled()) BackToMainMenu();
  });
}

void GlobalBackButton::BackToMainMenu() {
  engine::SceneObject* holder = engine().findObject("GameLoadingScreen");
  if (GameLoadingScreen* screen = holder ? holder->getComponent<GameLoadingScreen>() : nullptr) {
    screen->doTransitionToMain();
    return;
  }
  // A minigame started on its own has no loading screen: a dead button would leave a
  // child stuck, so go to the menu directly.
  engine().log().warning(
      "GlobalBackButton: no \"GameLoadingScreen\" is loaded; going to the main menu directly");
  engine().sceneManager().loadScene(kMainMenuBuildIndex);
}

void GlobalBackButton::registerType(engine::TypeRegistry& types) {
  types.add<GlobalBackButton>("GlobalBackButton")
      .operation("BackToMainMenu", &GlobalBackButton::BackToMainMenu);
}

}  // namespace game
