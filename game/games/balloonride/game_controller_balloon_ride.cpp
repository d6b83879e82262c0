#include "game/games/balloonride/game_controller_balloon_ride.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "game/animation/follow_points.h"
#include "game/input/touch_handler_extended.h"

namespace game {

void GameControllerBalloonRide::onStart() {
  TouchHandlerExtended::Init(engine());
  // The subscriptions end with this controller.
  if (TouchHandlerExtended* touches = TouchHandlerExtended::of(engine())) {
    touches->touchBegan().subscribe(this, [this](int, engine::Vec2 p) { lookAt(p); });
    touches->touchMoved().subscribe(this, [this](int, engine::Vec2 p) { lookAt(p); });
  }
  // The balloon keeps the callback: it must not reach into a controller that is gone.
  if (balloon) balloon->setOnCompleteCallback(engine::whileAlive(*this, [this] { celebrate(); }));
}

void GameControllerBalloonRide::lookAt(engine::Vec2 world) {
  if (!lookTarget) return;
  const float z = lookTarget->transform().position().z;
  lookTarget->transform().setPosition({world.x, world.y, z});
}

void GameControllerBalloonRide::celebrate() {
  ++rides_;
  if (cheerSound) cheerSound->play();
  if (!confetti || !confettiPlace) return;
  engine::SceneObject* burst = engine().instantiate(*confetti, confettiPlace.get(), false);
  burst->transform().setLocalPosition({});
  burst->setActive(true);
}

void GameControllerBalloonRide::registerType(engine::TypeRegistry& types) {
  using T = GameControllerBalloonRide;
  types.add<T>("GameControllerBalloonRide")
      .field("lookTarget", &T::lookTarget)
      .field("balloon", &T::balloon)
      .field("confetti", &T::confetti)
      .field("confettiPlace", &T::confettiPlace)
      .field("cheerSound", &T::cheerSound)
      .operation("celebrate", &T::celebrate);
}

}  // namespace game
