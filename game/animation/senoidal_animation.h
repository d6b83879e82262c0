#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

/// Moves its object along sine waves in x and y around the place it was created at, and
/// rocks its angle, always or only while a target is near.
class SenoidalAnimation : public engine::Component {
 public:
  // component work
  bool work = true;
  // senoidal in X
  bool sinInX = true;
  float velocityInX = 1;
  float factorOfX = 1;
  // senoidal in Y
  bool sinInY = false;
  float velocityInY = 1;
  float factorOfY = 1;
  // senoidal in angle
  bool sinInAngle = false;
  float rps = 1;
  /// Degrees of the whole swing, half of it each way.
  float rangeOfAngle = 45;
  // active with distance
  bool activeWithDistance = false;
  float minDistance = 5;
  bool startValueWithDistance = false;
  float startValue = 0;
  engine::Handle<engine::SceneObject> target;
  /// The wave's phase in seconds; grows with game time while the object moves.
  float progress = 0;
  /// The base position the waves are added to.
  engine::Vec3 position{};

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void applyMotion();

  float startAngle = 0;
  bool hasCome = false;
};

}  // namespace game
