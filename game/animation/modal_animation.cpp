/*
 * Tweens a panel between its resting place and a point one screen away. onStart stores the resting
 * place and runs show(); hide() tweens outwards and ends in forceHide(), which fires the event and
 * deactivates the object. The runAgain flag links the two, since onEnable replays the entrance
 * only once an entrance or exit has finished. The resting place must be stored before show() moves
 * the panel.
 */
#include "game/animation/modal_animation.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/screen.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

engine::Vec3 ModalAnimation::edgePosition(engine::Vec2 at, AnimationDirection direction,
                                          engine::Vec2 screen) {
  // On a 1080 by 1920 screen, a panel at (540, 960) entering from Top starts at (540, 2880), a
  // full screen height above its place.
  switch (direction) {
    case AnimationDirection::Top:
      return {at.x, at.y + screen.y, 0};
    case AnimationDirection::Right:
      return {at.x + screen.x, at.y, 0};
    case AnimationDirection::Bottom:
      return {at.x, at.y - screen.y, 0};
    case AnimationDirection::Left:
      return {at.x - screen.x, at.y, 0};
  }
  return {at.x, at.y, 0};
}

engine::Vec2 ModalAnimation::screenSize() const {
  const engine::Screen& screen = engine().screen();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

engine::AudioSource* ModalAnimation::addSource(const engine::AssetRef<engine::AudioClip>& clip) {
  auto* source = object().addComponent<engine::AudioSource>();
  // The clip must wait for show() or hide() rather than sound as soon as the source is added.
  source->playOnAwake = false;
  source->clip = clip;
  return source;
}

void ModalAnimation::onStart() {
  const engine::Vec3 p = transform().position();
  transformPositionOrigin = {p.x, p.y};
  // Without a clip no source is made, and the empty handle makes show() and hide() skip the sound.
  if (enterSound) enterAudio = addSource(enterSound);
  if (exitSound) exitAudio = addSource(exitSound);
  show();
}

void ModalAnimation::onEnable() {
  // The first enabling comes before the first frame, which shows the panel itself.
  if (runAgain) show();
}

void ModalAnimation::show() {
  const engine::Vec3 p = transform().position();
  // Placed at the edge at once, so during a delay the panel waits there instead of showing at
  // rest.
  transform().setPosition(edgePosition({p.x, p.y}, enterDirection, screenSize()));
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  const engine::Vec3 to{transformPositionOrigin.x, transformPositionOrigin.y, 0};
  tweener = tweens.moveTo(transform(), to, enterDuration)
                .setEase(enterEase)
                .onComplete(engine::whileAlive(*this, [this] { runAgain = true; }));
  if (delay > 0) tweener.setDelay(delay);
  // The sound starts now, even when the delay holds back the movement.
  if (engine::AudioSource* s = enterAudio.get()) s->play();
}

void ModalAnimation::hide() {
  const engine::Vec3 p = transform().position();
  // Measured before the panel is put back to rest below, so the edge depends on where the panel
  // stands when hide() is called.
  const engine::Vec3 edge = edgePosition({p.x, p.y}, exitDirection, screenSize());
  if (engine::AudioSource* s = exitAudio.get()) s->play();
  transform().setPosition({transformPositionOrigin.x, transformPositionOrigin.y, 0});
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  tweener = tweens.moveTo(transform(), edge, exitDuration)
                .setEase(engine::Ease::InFlash)
                .onComplete(engine::whileAlive(*this, [this] { forceHide(); }));
}

void ModalAnimation::forceHide() {
  // Set before the event, so a listener already sees that the next enabling will replay the
  // entrance.
  runAgain = true;
  onCompleteExit.invoke(engine());
  object().setActive(false);
  // Moved back only after deactivation, so the jump is not seen; the next show() measures its edge
  // from here.
  transform().setPosition({transformPositionOrigin.x, transformPositionOrigin.y, 0});
}

}  // namespace game

namespace game {

void ModalAnimation::registerType(engine::TypeRegistry& types) {
  using T = ModalAnimation;
  types.addEnum<T::AnimationDirection>({{"Top", T::AnimationDirection::Top},
                                        {"Right", T::AnimationDirection::Right},
                                        {"Bottom", T::AnimationDirection::Bottom},
                                        {"Left", T::AnimationDirection::Left}});
  types.add<T>("ModalAnimation")
      .field("delay", &T::delay)
      .field("enterEase", &T::enterEase)
      .field("enterDirection", &T::enterDirection)
      .field("enterDuration", &T::enterDuration)
      .field("enterSound", &T::enterSound)
      .field("exitDirection", &T::exitDirection)
      .field("exitDuration", &T::exitDuration)
      .field("exitSound", &T::exitSound)
      .field("onCompleteExit", &T::onCompleteExit)
      .operation("hide", &T::hide);
}

}  // namespace game
