#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Follows a target with smoothing, looking ahead in the direction the target moves along
/// x, and never going below yPosRestriction. Without a target it looks for the object
/// tagged "Player" every half second. Runs after every per-frame step, so it sees the
/// target where this frame left it.
class FollowCamera : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;
  /// Smoothing time of the follow, in seconds.
  float damping = 1;
  float lookAheadFactor = 3;
  float lookAheadReturnSpeed = 0.5f;
  float lookAheadMoveThreshold = 0.1f;
  float yPosRestriction = -1;
  bool follow = true;

  /// Back to (0, 0, -10), following off and the follow state cleared.
  void reset();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  void findPlayer();

  float offsetZ = 0;
  engine::Vec3 lastTargetPosition{};
  engine::Vec3 currentVelocity{};
  engine::Vec3 lookAheadPos{};
  double nextTimeToSearch = 0;
};

}  // namespace game
