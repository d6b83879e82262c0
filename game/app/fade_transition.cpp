/*
 * Raises a fade to full cover, calls back once there and holds until the direction becomes -1. A
 * loaded scene or a refused load does that for a fade across scenes, forceFadeIn for a local one.
 * Once uncovered, the first kind is destroyed and the second can begin again.
 */
#include "game/app/fade_transition.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"

namespace game {

void FadeTransition::onCreate() {
  engine().sceneManager().sceneLoaded().subscribe(this, [this](engine::Scene&) {
    if (!isLocal) fadeDir_ = -1;
  });
}

void FadeTransition::onStart() {
  // A copy that was begun before its first frame stays visible.
  if (!isActive_) object().setActive(false);
}

bool FadeTransition::BeginFade() {
  if (!beginCovering(0.01f)) return false;
  if (isLocal) {
    isComplete_ = false;
    fadeDir_ = 1;
  }
  return true;
}

void FadeTransition::forceFadeIn() {
  if (isLocal) fadeDir_ = -1;
}

void FadeTransition::loadRefused() {
  if (isLocal || !isActive_) return;
  engine().log().error("FadeTransition on \"" + object().path() +
                       "\": the scene load it covered was refused; uncovering the scene again");
  fadeDir_ = -1;
}

void FadeTransition::onUpdate() {
  if (alpha_ == 1.0f) {
    if (isComplete_) return;
    // Persistence comes before the callback, because a scene load started there would otherwise
    // take this object away with the old scene.
    if (!isLocal) object().markPersistent();
    isComplete_ = true;
    fadeOutCallback();
    // The callback may have destroyed this object, so nothing more is done with it.
    if (isDoomed()) return;
  }
  if (uncovered()) {
    if (!isLocal) {
      engine().destroy(object());
      return;
    }
    finishUncovered();
  }
}

void FadeTransition::registerType(engine::TypeRegistry& types) {
  using T = FadeTransition;
  auto type = types.add<T>("FadeTransition");
  addFadeFields(type)
      .field("isLocal", &T::isLocal)
      .operation("BeginFade", &T::BeginFadeFromScene)
      .operation("forceFadeIn", &T::forceFadeIn);
}

}  // namespace game
