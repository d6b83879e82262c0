/*
 * Gathers the type registration of the app shell's components into one call, handing the engine's
 * single type registry to the static registerType() of each class in turn.
 */
#include "game/app/app_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/app/change_scene.h"
#include "game/app/fade_local_transition.h"
#include "game/app/fade_transition.h"
#include "game/app/game.h"
#include "game/app/game_loading_screen.h"
#include "game/app/global_back_button.h"
#include "game/app/intro.h"
#include "game/app/load_intro.h"
#include "game/app/load_screen.h"
#include "game/app/main_model.h"
#include "game/app/minigame_base_controller.h"
#include "game/app/scene_loader.h"

namespace game {

// The fields and operations are described in each class's own registerType(), so this list holds
// only the calls; a component added to this group needs its line here to be registered along with
// the others.
void registerAppTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  FadeTransition::registerType(types);
  FadeLocalTransition::registerType(types);
  ChangeScene::registerType(types);
  Intro::registerType(types);
  LoadIntro::registerType(types);
  SceneLoader::registerType(types);
  LoadScreen::registerType(types);
  GameLoadingScreen::registerType(types);
  GlobalBackButton::registerType(types);
  MinigameBaseController::registerType(types);
  MainModel::registerType(types);
  Game::registerType(types);
}

}  // namespace game
