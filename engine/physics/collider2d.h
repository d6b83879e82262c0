#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math/bounds.h"
#include "engine/core/math/vec2.h"
#include "engine/physics/polygon_split.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// A collider's outline in its object's local space, before the object's scale: convex
/// pieces of 3 to 8 points counter-clockwise, or one circle.
struct ColliderShape {
  std::vector<std::vector<Vec2>> polygons;
  bool isCircle = false;
  Vec2 center{};
  float radius = 0;
};

/// A 2D collision shape on a scene object, placed by the object's transform (position,
/// z rotation and scale) plus `offset`. While it is active and enabled it is in the
/// PhysicsWorld: on the nearest enabled Rigidbody2D of its object or an ancestor, or on a
/// static body of its own that follows the object. Inactive objects' and disabled
/// colliders are not in the world and are never found.
///
/// The public fields are the scene fields; changes made by code take effect at the next
/// physics step or point query.
class Collider2D : public Component {
 public:
  Vec2 offset{};
  /// Triggers collide with nothing but are found by point queries.
  bool isTrigger = false;

  ~Collider2D() override;

  /// The world box around the shape where its object is now (z: the object's).
  Bounds bounds() const;
  /// The nearest enabled Rigidbody2D on this object or up its parents; null for none.
  Rigidbody2D* attachedRigidbody() const;
  /// True when the point lies inside this collider as the physics world holds it (edges
  /// included); false when the collider is not in the world.
  bool overlapPoint(Vec2 worldPoint) const;
  bool isInWorld() const { return inWorld_; }

  /// The outline in local space before scale; false (after logging why) when the fields
  /// describe no usable shape.
  virtual bool localShape(ColliderShape& out) const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Writes every field the outline depends on, so the world can tell when to rebuild.
  virtual void appendShapeKey(std::vector<float>& key) const = 0;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  bool inWorld_ = false;
  std::size_t worldIndex_ = 0;
  /// When this collider entered the world; the point query prefers the latest.
  std::uint64_t sequence_ = 0;

  b2Body* ownBody_ = nullptr;  // the static body of a collider with no rigid body
  Rigidbody2D* boundBody_ = nullptr;
  b2Body* fixtureBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<float> shapeKey_;
  std::uint64_t syncedStamp_ = 0;  // Transform::hierarchyStamp at the last sync
  std::uint64_t syncedBodyStamp_ = 0;
  bool built_ = false;

  Vec2 syncedPosition_{};
  float syncedAngleDeg_ = 0;
};

/// A rectangle of `size` around the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  bool localShape(ColliderShape& out) const override;

 protected:
  void appendShapeKey(std::vector<float>& key) const override;
};

/// A circle of `radius` around the offset; the object's scale multiplies the radius by
/// the larger of |x| and |y|.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  bool localShape(ColliderShape& out) const override;

 protected:
  void appendShapeKey(std::vector<float>& key) const override;
};

/// A simple polygon through `points` (either winding), shifted by the offset. A convex
/// polygon of up to 8 points is one shape; any other simple polygon is split into
/// triangles. Crossing or degenerate outlines are refused with one log error.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  bool localShape(ColliderShape& out) const override;

 protected:
  void appendShapeKey(std::vector<float>& key) const override;

 private:
  // The split depends on the points alone; scale and placement are applied afterwards.
  mutable std::vector<Vec2> decomposedPoints_;
  mutable std::vector<std::vector<Vec2>> pieces_;
  mutable bool usable_ = false;
  mutable bool decomposed_ = false;
};

}  // namespace engine
