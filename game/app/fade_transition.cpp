/*
 * Steps the opacity in the GUI pass and acts on its end values in the update. A fade across a load
 * turns round when the sceneLoaded event arrives and destroys its object at zero. A local fade
 * waits at full cover for forceFadeIn() and hides itself at zero for reuse.
 */
#include "game/app/fade_transition.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "game/app/fade_drawing.h"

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
  if (isActive_) return false;
  object().setActive(true);
  isActive_ = true;
  // Above zero, or the next update could take the fade as finished and hide or destroy it.
  alpha_ = 0.01f;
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

void FadeTransition::onGui() {
  alpha_ = stepFadeAlpha(alpha_, fadeSpeed, fadeDir_, engine().time().deltaTime());
  drawScreenFade(engine(), fadeOutTexture, alpha_, drawDepth_);
}

void FadeTransition::onUpdate() {
  // Exact comparisons: the GUI pass clamps alpha to 0 and 1.
  if (alpha_ == 1.0f) {
    // A fade may rest at full cover for many frames; the callback runs only on the first.
    if (isComplete_) return;
    // Must come before the callback, which may load a scene and would otherwise take this object
    // away with the old one.
    if (!isLocal) object().markPersistent();
    isComplete_ = true;
    fadeOutCallback();
    // The callback may have destroyed this object, so nothing more is done with it.
    if (isDoomed()) return;
  }
  if (alpha_ == 0.0f && isActive_) {
    if (!isLocal) {
      engine().destroy(object());
      return;
    }
    isActive_ = false;
    object().setActive(false);
    fadeCompleteCallback();
  }
}

void FadeTransition::registerType(engine::TypeRegistry& types) {
  using T = FadeTransition;
  types.add<T>("FadeTransition")
      .field("fadeOutTexture", &T::fadeOutTexture)
      .field("fadeSpeed", &T::fadeSpeed)
      .field("isLocal", &T::isLocal)
      .operation("BeginFade", &T::BeginFadeFromScene)
      .operation("forceFadeIn", &T::forceFadeIn);
}

}  // namespace game
