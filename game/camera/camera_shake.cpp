/*
 * Moves an object at random around a stored position until a countdown ends. initShake stores the
 * position and raises the flag that onUpdate needs before it does anything.
 */
#include "game/camera/camera_shake.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace game {

namespace {

// Float time left over after subtracting whole frames; far less than any frame.
constexpr float kSpentTolerance = 1e-4f;

}  // namespace

void CameraShake::initShake() {
  shakeIsActive = true;
  originalPos = transform().localPosition();
}

void CameraShake::initShake(float amount, float duration) {
  shakeAmount = amount;
  shakeDuration = duration;
  initShake();
}

void CameraShake::onUpdate() {
  if (!shakeIsActive) return;
  if (shakeDuration > kSpentTolerance) {
    const auto p = engine().random().insideUnitSphere();
    transform().setLocalPosition(originalPos + engine::Vec3{p[0], p[1], p[2]} * shakeAmount);
    // With 0.5 s left, 0.1 s frames and factor 1, five frames shake and the sixth restores the
    // stored position.
    shakeDuration -= engine().time().deltaTime() * decreaseFactor;
  } else {
    shakeIsActive = false;
    shakeDuration = 0;
    transform().setLocalPosition(originalPos);
  }
}

}  // namespace game
