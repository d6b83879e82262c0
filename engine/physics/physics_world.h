#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math/vec2.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Engine;
class Rigidbody2D;
class SceneObject;

/// How the physics world starts.
struct PhysicsWorldDesc {
  Vec2 gravity{0.0f, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Point queries first bring colliders to where their objects are now. Off, objects
  /// moved by code are only picked up at the next physics step.
  bool syncTransformsOnQuery = true;
};

/// What a point query found: the collider, the object it sits on, the rigid body it is
/// attached to and that body's object (both null for a collider without a body).
/// Pointers are valid until the scene changes; keep handles for longer.
struct PointHit {
  Collider2D* collider = nullptr;
  SceneObject* object = nullptr;
  Rigidbody2D* body = nullptr;
  SceneObject* bodyObject = nullptr;
};

/// The 2D physics world (a Box2D world, metres = world units), a service owned by the
/// engine. Colliders and rigid bodies enter it when they are enabled on active objects
/// and leave when disabled, deactivated or destroyed. Main thread only.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine, PhysicsWorldDesc desc = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);
  void setSyncTransformsOnQuery(bool on) { desc_.syncTransformsOnQuery = on; }

  /// The one collider at a world point: among the colliders in the world whose shape
  /// holds the point (edges included, triggers too), the one that entered the world last.
  /// Re-enabling a collider makes it the latest again.
  std::optional<PointHit> pointQuery(Vec2 worldPoint) const;
  /// Every collider at the point, latest first (the first is pointQuery's answer).
  std::vector<PointHit> pointQueryAll(Vec2 worldPoint) const;

  /// One simulation step of dtSeconds: pushes transforms changed by code and field
  /// changes into the world, applies pending moves and forces, steps, and writes moving
  /// bodies back to their objects. The frame hook calls it with the fixed step.
  void step(float dtSeconds);
  /// Brings the world up to date with objects and fields without stepping.
  void syncTransforms();

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  b2World& box2dWorld() const { return *world_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);

  void syncAll();
  void syncForQuery();
  void syncBody(Rigidbody2D& rb);
  void syncCollider(Collider2D& c);
  Rigidbody2D* bodyFor(const Collider2D& c) const;
  void releaseFixtures(Collider2D& c);
  void buildFixtures(Collider2D& c, b2Body& body, Vec2 relPosition, float relAngleRad, Vec2 scale);
  void applyMass(Rigidbody2D& rb);
  void writeBack(Rigidbody2D& rb);
  void collect(Vec2 worldPoint, std::vector<Collider2D*>& out) const;

  Engine& engine_;
  PhysicsWorldDesc desc_;
  std::unique_ptr<b2World> world_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  bool bindingsDirty_ = false;
  std::uint64_t nextSequence_ = 1;
  std::vector<float> keyScratch_;
  // Objects carrying a body in the world, rebuilt at each sync: colliders find their
  // body by walking up to the nearest of these.
  std::unordered_map<const SceneObject*, Rigidbody2D*> bodyObjects_;
};

}  // namespace engine
