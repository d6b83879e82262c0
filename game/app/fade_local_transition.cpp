/*
 * Runs the fade as a small state machine in onUpdate: BeginFade points it upwards, full cover
 * turns it down and calls back once, and complete uncovering marks it finished.
 */
#include "game/app/fade_local_transition.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace game {

void FadeLocalTransition::onStart() {
  if (isActive_) return;  // begun before its first frame: stay visible
  object().setActive(false);
  isFadeComplete_ = true;
}

bool FadeLocalTransition::BeginFade() {
  if (!beginCovering(0.1f)) return false;
  isFullFade_ = false;
  fadeDir_ = 1;
  isFadeComplete_ = false;
  return true;
}

void FadeLocalTransition::onUpdate() {
  // Exact equality works because stepFadeAlpha clamps at 1; isFullFade_ stops a second callback
  // while alpha still reads 1.
  if (alpha_ == 1.0f) {
    if (isFullFade_) return;
    isFullFade_ = true;
    fadeDir_ = -1;
    fadeOutCallback();
    return;
  }
  if (uncovered()) {
    isFadeComplete_ = true;
    finishUncovered();
  }
}

void FadeLocalTransition::registerType(engine::TypeRegistry& types) {
  using T = FadeLocalTransition;
  auto type = types.add<T>("FadeLocalTransition");
  addFadeFields(type)
      .operation("BeginFade", &T::BeginFadeFromScene)
      .operation("forceFadeIn", &T::forceFadeIn);
}

}  // namespace game
