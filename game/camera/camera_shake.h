#pragma once

#include "engine/core/component.h"
#include "engine/core/math/vec3.h"

namespace game {

/// Shakes its object (usually a camera) around its rest position: while shakeDuration
/// lasts the local position jumps to a random point within shakeAmount of the rest
/// position every frame; then it stands exactly at rest again.
class CameraShake : public engine::Component {
 public:
  /// Remaining shake time in seconds.
  float shakeDuration = 0;
  /// Largest offset from the rest position, in world units.
  float shakeAmount = 0.7f;
  /// Seconds of shake used up per second of game time.
  float decreaseFactor = 1.0f;

  /// Starts a shake with the current settings from where the object stands now.
  void initShake();
  void initShake(float shakeAmount, float shakeDuration);
  bool isShaking() const { return shakeIsActive; }

 protected:
  void onUpdate() override;

 private:
  engine::Vec3 originalPos{};
  bool shakeIsActive = false;
};

}  // namespace game
