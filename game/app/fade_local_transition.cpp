/*
 * Runs a cover-and-uncover cycle within one scene: BeginFade() shows the object, the GUI pass
 * moves the opacity, and the update reacts when it is exactly 1 or 0. State is changed before each
 * callback runs, so fadeCompleteCallback can already begin the next fade.
 */
#include "game/app/fade_local_transition.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/app/fade_drawing.h"

namespace game {

void FadeLocalTransition::onStart() {
  if (isActive_) return;  // begun before its first frame: stay visible
  object().setActive(false);
  isFadeComplete_ = true;
}

bool FadeLocalTransition::BeginFade() {
  if (isActive_) return false;
  object().setActive(true);
  isActive_ = true;
  isFullFade_ = false;
  fadeDir_ = 1;
  // Starts above zero because onUpdate() takes zero on an active fade as its end and would hide
  // the object at once.
  alpha_ = 0.1f;
  isFadeComplete_ = false;
  return true;
}

void FadeLocalTransition::onGui() {
  alpha_ = stepFadeAlpha(alpha_, fadeSpeed, fadeDir_, engine().time().deltaTime());
  drawScreenFade(engine(), fadeOutTexture, alpha_, drawDepth_);
}

void FadeLocalTransition::onUpdate() {
  if (alpha_ == 1.0f) {
    // Opacity can still be 1 until the next GUI pass; the flag keeps the callback to one call per
    // fade.
    if (isFullFade_) return;
    isFullFade_ = true;
    fadeDir_ = -1;
    fadeOutCallback();
    return;
  }
  if (alpha_ == 0.0f && isActive_) {
    isActive_ = false;
    object().setActive(false);
    isFadeComplete_ = true;
    fadeCompleteCallback();
  }
}

void FadeLocalTransition::registerType(engine::TypeRegistry& types) {
  using T = FadeLocalTransition;
  types.add<T>("FadeLocalTransition")
      .field("fadeOutTexture", &T::fadeOutTexture)
      .field("fadeSpeed", &T::fadeSpeed)
      .operation("BeginFade", &T::BeginFadeFromScene)
      .operation("forceFadeIn", &T::forceFadeIn);
}

}  // namespace game
