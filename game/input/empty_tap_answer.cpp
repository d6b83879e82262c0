/*
 * Gives a finger that comes down on nothing a burst of particles and a sound. On start it gets an
 * audio source and a particle system ready, both kept from playing by themselves, then subscribes
 * to the app-wide dispatcher's began event. Each began touch goes through isEmptyFor, which asks
 * physics and then the UI, and a touch that neither claims goes on to answer.
 */
#include "game/input/empty_tap_answer.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"
#include "game/input/dispatch/touch_route.h"
#include "game/input/point_query.h"
#include "game/input/touch_handler_extended.h"

namespace game {

void EmptyTapAnswer::onStart() {
  game::TouchHandlerExtended::Init(engine());
  source_ = getComponent<engine::AudioSource>();
  if (!source_) source_ = object().addComponent<engine::AudioSource>();
  source_->playOnAwake = false;

  engine::SceneObject* burst = engine().createObject("TapSparkle", &object());
  engine::ParticleSystem* p = burst->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->looping = false;
  // In world space the particles of one burst stay where they are when the emitter moves to the
  // next tap.
  p->worldSpace = true;
  p->sprite = sparkleSprite;
  p->startColor = sparkleColor;
  p->startLifetime = {0.35f, 0.6f};
  p->startSpeed = {1.2f, 2.6f};
  // With the default sparkleSize of 0.35, births range from 0.21 to 0.35 units.
  p->startSize = {sparkleSize * 0.6f, sparkleSize};
  p->sizeOverLife = {1.0f, 0.2f};
  p->colorOverLifeStart = engine::Color::white();
  p->colorOverLifeEnd = engine::Color::white().withAlpha(0);
  p->gravity = 1.5f;
  // Room for eight full bursts, 80 particles at the default count of 10, since quick taps overlap
  // while particles live up to 0.6 s.
  p->maxParticles = sparkleCount * 8;
  p->setSortingLayerName(sortingLayerName);
  p->orderInLayer = orderInLayer;
  sparkle_ = p;
  if (!sparkleSprite)
    engine().log().warning(object().path() +
                           " (EmptyTapAnswer): no sparkleSprite; empty taps only sound.");

  // The subscription ends with this component.
  if (game::TouchHandlerExtended* touches = game::TouchHandlerExtended::of(engine())) {
    touches->touchBegan().subscribe(this, [this](int finger, engine::Vec2 world) {
      if (isEmptyFor(finger, world)) answer(world);
    });
  }
}

// Without a physics world queryPoint finds nothing, so the UI alone decides.
bool EmptyTapAnswer::isEmptyFor(int finger, engine::Vec2 world) const {
  // The UI read the frame first: its marks on the finger say whether it had the tap.
  return !game::queryPoint(engine(), world) && !TouchRoute::of(engine()).underUi(engine(), finger);
}

void EmptyTapAnswer::answer(engine::Vec2 world) {
  // Counts the tap even when neither sprite nor clip is set.
  ++answered_;
  if (sparkle_ && sparkleSprite) {
    // A touch has no depth, so the emitter keeps its own z and only x and y follow the finger.
    const float z = sparkle_->object().transform().position().z;
    sparkle_->object().transform().setPosition({world.x, world.y, z});
    sparkle_->emit(sparkleCount);
  }
  if (source_ && sound) source_->playOneShot(sound, volume);
}

void EmptyTapAnswer::registerType(engine::TypeRegistry& types) {
  using T = EmptyTapAnswer;
  types.add<T>("EmptyTapAnswer")
      .field("sound", &T::sound)
      .field("volume", &T::volume)
      .field("sparkleSprite", &T::sparkleSprite)
      .field("sparkleColor", &T::sparkleColor)
      .field("sparkleCount", &T::sparkleCount)
      .field("sparkleSize", &T::sparkleSize)
      .field("sortingLayerName", &T::sortingLayerName)
      .field("orderInLayer", &T::orderInLayer);
}

}  // namespace game
