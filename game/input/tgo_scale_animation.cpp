/*
 * Answers a finger entering the neighbouring TouchSceneObject with a scale pulse and a sound.
 * onStart records the resting scale and installs the callback, and pulse then runs from that
 * callback.
 */
#include "game/input/tgo_scale_animation.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "game/input/scale_pulse.h"
#include "game/input/touch_scene_object.h"

namespace game {

void TGOScaleAnimation::onStart() {
  // Read once: each pulse starts from this scale and returns to it, so a scale set on the object
  // later is overwritten.
  originalScale = transform().localScale();
  touchSceneObject = getComponent<TouchSceneObject>();
  if (!touchSceneObject) {
    engine().log().error("TGOScaleAnimation on \"" + object().path() +
                         "\" has no TouchSceneObject beside it to pulse with; add one");
    return;
  }
  // The lambda holds a bare this, so whileAlive ties it to the life of this component.
  touchSceneObject->onTouchBegan(engine::whileAlive(*this, [this](int, engine::Vec2) { pulse(); }));
  touchSceneObject->onTouchEnded([](int, engine::Vec2) {});
}

void TGOScaleAnimation::pulse() {
  if (auto* tweens = engine().service<engine::TweenEngine>()) {
    // scale is an absolute target and not a factor: an object resting at 2 with scale 1.2 shrinks
    // to 1.2 and comes back. Without a tween service the sound still plays.
    playScalePulse(*tweens, transform(), originalScale, scale);
  }
  if (engine::AudioSource* source = audioSource.get()) source->play();
}

void TGOScaleAnimation::registerType(engine::TypeRegistry& types) {
  types.add<TGOScaleAnimation>("TGOScaleAnimation")
      .field("scale", &TGOScaleAnimation::scale)
      .field("audioSource", &TGOScaleAnimation::audioSource);
}

}  // namespace game
