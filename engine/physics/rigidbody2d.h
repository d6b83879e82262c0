#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math/vec2.h"

class b2Body;

namespace engine {

class PhysicsWorld;

/// How a body joins in the simulation: moved by forces and collisions, moved only by
/// its velocity and moves, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

/// Degrees of freedom a body gives up: a set of three flags with named combinations.
enum class BodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = FreezePositionX | FreezePositionY,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// True when every flag of `flags` is in `set`.
constexpr bool hasConstraints(BodyConstraints set, BodyConstraints flags) {
  return (set & flags) == flags;
}

/// A 2D rigid body on its object. Colliders on the same object and on descendants (down
/// to the next body) move with it. While it is active and enabled it lives in the
/// PhysicsWorld; its object's transform is the body's placement: a transform changed by
/// code teleports the body at the next sync, and after each physics step a moving
/// (dynamic or kinematic) body writes its position and z rotation back to its object.
///
/// The public fields are the scene fields; changes to them made by code take effect at
/// the next physics step or point query. Angles are in degrees, z axis.
class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  BodyConstraints constraints = BodyConstraints::None;
  /// Kilograms; spread over the colliders in proportion to their area.
  float mass = 1.0f;
  float gravityScale = 1.0f;
  float linearDrag = 0.0f;
  float angularDrag = 0.05f;

  ~Rigidbody2D() override;

  BodyType getBodyType() const { return bodyType; }
  /// Applies at once when the body is in the world.
  void setBodyType(BodyType type);
  void setConstraints(BodyConstraints c);

  /// World units per second. Set before the body is in the world, it is applied when it
  /// enters; static bodies read zero.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  /// The body's world position (its object's while it is not in the world).
  Vec2 position() const;
  /// Teleports body and object now.
  void setPosition(Vec2 worldPosition);
  /// The body's angle in degrees, not wrapped (several turns read as more than 360).
  float rotation() const;
  /// Turns body and object now.
  void setRotation(float degrees);

  /// Moves the body to the position during the next physics step (a kinematic move: it
  /// pushes dynamic bodies on its way). Nothing changes before that step; the last call
  /// before the step wins.
  void movePosition(Vec2 worldPosition);
  /// The same for the angle, in degrees.
  void moveRotation(float degrees);
  /// Newtons at the centre of mass, applied during the next physics step.
  void addForce(Vec2 force);
  /// Changes the velocity at once by impulse / mass.
  void addImpulse(Vec2 impulse);

  bool isInWorld() const { return body_ != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::size_t worldIndex_ = 0;

  // Kept while the body is out of the world and applied when it enters.
  Vec2 velocity_{};
  float angularVelocityDeg_ = 0;

  // What the world last applied, to notice field changes made by code.
  BodyType appliedType_ = BodyType::Dynamic;
  BodyConstraints appliedConstraints_ = BodyConstraints::None;
  float appliedGravityScale_ = 1;
  float appliedLinearDrag_ = 0;
  float appliedAngularDrag_ = 0;
  float appliedMass_ = 1;
  bool massDirty_ = true;

  // The object placement the body was last synced with (as the transform reads it back).
  Vec2 syncedPosition_{};
  float syncedAngleDeg_ = 0;
  // The body placement at that moment, so an unmoved body leaves its transform untouched.
  Vec2 syncedBodyPosition_{};
  float syncedBodyAngleRad_ = 0;

  std::optional<Vec2> pendingPosition_;
  std::optional<float> pendingRotationDeg_;
};

}  // namespace engine
