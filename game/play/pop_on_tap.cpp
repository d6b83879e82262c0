/*
 * Runs a pop from the press to the object's removal: sound and effect start at once, the swell and
 * the fade run side by side for popSeconds, and the end of the swell destroys the object. popped_
 * is set first and stays set, so a second call does nothing. The listeners of onPopped are called
 * after both tweens have been started.
 */
#include "game/play/pop_on_tap.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

void PopOnTap::pop() {
  if (popped_) return;
  popped_ = true;
  // A one-shot: pops close together are each heard to the end, none cuts another off.
  if (engine::AudioSource* s = sound.get()) s->playOneShot(s->clip);
  if (engine::SceneObject* templ = effect.get()) {
    engine::SceneObject* fx = engine().instantiate(*templ, nullptr, false);
    // Placed before it is made active, so the effect does not start at the template's position.
    fx->transform().setPosition(transform().position());
    fx->setActive(true);
  }
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  tweens.kill(transform());
  // Relative to the current scale: an object at scale 2 with popScale 1.4 swells to 2.8.
  const engine::Vec3 to = transform().localScale() * popScale;
  tweens.scaleTo(transform(), to, popSeconds)
      .setEase(engine::Ease::OutQuad)
      .onComplete(engine::whileAlive(*this, [this] { object().destroy(); }));
  if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
    engine::Color faded = sprite->color;
    faded.a = 0;
    tweens.tweenColor(*sprite, faded, popSeconds);
  }
  onPopped.invoke(engine());
}

void PopOnTap::registerType(engine::TypeRegistry& types) {
  using T = PopOnTap;
  types.add<T>("PopOnTap")
      .field("category", &T::category)
      .field("sound", &T::sound)
      .field("effect", &T::effect)
      .field("popScale", &T::popScale)
      .field("popSeconds", &T::popSeconds)
      .field("onPopped", &T::onPopped)
      .operation("pop", &T::pop);
}

}  // namespace game
