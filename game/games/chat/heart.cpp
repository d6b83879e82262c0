/*
 * Moves a heart up and sideways until it passes limitY, and keeps the engine's count of live
 * hearts. onStart raises the count and draws the random drift and rocking; burst, destroy and
 * onDestroy mark the heart ended and go through release, which lowers the count just once.
 */
#include "game/games/chat/heart.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/report_error.h"
#include "engine/core/type_registry.h"
#include "game/helpers/shared_service.h"

namespace game {

namespace {
/// The live hearts of one engine.
struct HeartCount {
  int quantity = 0;
};
}  // namespace

int Heart::quantity(engine::Engine& engine) {
  return sharedService<HeartCount>(engine).quantity;
}

void Heart::setLimitY(float value) {
  limitY = value;
}

void Heart::setOnBurst(BalloonCallback callback) {
  onBurst = std::move(callback);
}

void Heart::onStart() {
  ++sharedService<HeartCount>(engine()).quantity;
  counted_ = true;
  wind = {engine().random().range(-0.75f, 0.75f), 0, 0};
  vMove = engine::Vec3{0, riseSpeed, 0} + wind;
  rotateAmount = engine().random().range(10.1f, 20.1f);
}

void Heart::onUpdate() {
  // Rocks between plus and minus rotateAmount, a full swing taking 2 pi / 4, about 1.6 s.
  angle = static_cast<float>(std::sin(engine().time().time() * rotateSpeed)) * rotateAmount;
  engine::Transform& t = transform();
  t.setEulerAngles({0, 0, angle});
  t.setPosition(t.position() + vMove * engine().time().deltaTime());
  if (t.position().y > limitY) destroy();
}

void Heart::burst() {
  if (ended_) return;
  // Set before the callback runs, so a callback that calls burst or destroy on this heart has no
  // further effect.
  ended_ = true;
  const engine::Vec3 p = transform().position();
  if (onBurst) {
    engine::guardedCall(engine().log(), "Heart burst callback", [&] { onBurst({p.x, p.y}); });
  }
  release();
  object().destroy();
}

void Heart::destroy() {
  if (ended_) return;
  ended_ = true;
  release();
  object().destroy();
}

void Heart::onDestroy() {
  ended_ = true;
  release();
}

void Heart::release() {
  // A heart that ends before its first frame was never counted, so it must not lower the count.
  if (!counted_) return;
  counted_ = false;
  --sharedService<HeartCount>(engine()).quantity;
}

void Heart::registerType(engine::TypeRegistry& types) {
  types.add<Heart>("Heart")
      .field("limitY", &Heart::limitY)
      .field("rotateAmount", &Heart::rotateAmount)
      .operation("setLimitY", &Heart::setLimitY)
      .operation("burst", &Heart::burst)
      .operation("destroy", &Heart::destroy);
}

}  // namespace game
