/*
 * Shows the intro for 5.9 s in a routine started on the first frame, then switches to the main
 * menu.
 */
#include "game/app/intro.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "game/app/scene_indices.h"

namespace game {

void Intro::onStart() {
  startRoutine("changeScene", changeScene());
}

engine::Routine Intro::changeScene() {
  // Only this routine is suspended here, so a showLoading call can still arrive during the wait.
  co_await engine::waitSeconds(ANIM_DURATION);
  engine().sceneManager().loadScene(kMainMenuBuildIndex);
}

void Intro::showLoading() {
  if (engine::SceneObject* o = loadingSprite.get()) o->setActive(true);
}

void Intro::registerType(engine::TypeRegistry& types) {
  types.add<Intro>("Intro")
      .field("loadingSprite", &Intro::loadingSprite)
      .operation("showLoading", &Intro::showLoading)
      .operation("changeScene", &Intro::changeScene);
}

}  // namespace game
