/*
 * Ties colliders to the physics world and turns their fields into local outlines. Enabling adds
 * the collider to the PhysicsWorld service; disabling, destroying or destructing removes it if
 * inWorld_ is still set. Each shape class supplies localShape, which bounds carries into world
 * space through the transform, while overlapPoint asks the Box2D fixtures instead.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Collider2D::~Collider2D() {
  if (inWorld_ && world_) world_->removeCollider(*this);
}

void Collider2D::onEnable() {
  world_ = engine().service<PhysicsWorld>();
  if (!world_) {
    throw std::runtime_error("no PhysicsWorld service; call installPhysics(engine) at start-up");
  }
  world_->addCollider(*this);
}

void Collider2D::onDisable() {
  if (inWorld_) world_->removeCollider(*this);
}

void Collider2D::onDestroy() {
  if (inWorld_) world_->removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
      // A disabled or doomed body is passed over, and the search goes on to the parents.
      if (rb && rb->enabled() && !rb->isDoomed()) return rb;
    }
  }
  return nullptr;
}

Bounds Collider2D::bounds() const {
  const Transform& t = transform();
  ColliderShape shape;
  if (!localShape(shape)) return Bounds{t.position(), Vec3::zero()};
  if (shape.isCircle) {
    const Vec3 s = t.lossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
    const float r = shape.radius * std::max(std::abs(s.x), std::abs(s.y));
    const Vec3 c = t.transformPoint(Vec3(shape.center));
    return Bounds{c, Vec3(r, r, 0)};
  }
  bool first = true;
  Bounds b;
  for (const auto& piece : shape.polygons) {
    for (Vec2 p : piece) {
      const Vec3 w = t.transformPoint(Vec3(p));
      // The first corner starts the box; growing a default box could take in a point outside the
      // shape.
      if (first) {
        b = Bounds{w, Vec3::zero()};
        first = false;
      } else {
        b.encapsulate(w);
      }
    }
  }
  return first ? Bounds{t.position(), Vec3::zero()} : b;
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
  if (!inWorld_) return false;
  // Brings field changes made since the last step into the world before the fixtures are tested.
  world_->syncForQuery();
  const b2Vec2 p(worldPoint.x, worldPoint.y);
  return std::any_of(fixtures_.begin(), fixtures_.end(),
                     [&](const b2Fixture* f) { return f->TestPoint(p); });
}

bool BoxCollider2D::localShape(ColliderShape& out) const {
  // Taking the absolute size keeps the corners counter-clockwise: size (-2, 1) still runs from
  // (-1, -0.5) to (1, 0.5).
  const float hx = std::abs(size.x) * 0.5f;
  const float hy = std::abs(size.y) * 0.5f;
  out.isCircle = false;
  out.polygons = {{offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy},
                   offset + Vec2{-hx, hy}}};
  return true;
}

void BoxCollider2D::appendShapeKey(std::vector<float>& key) const {
  key.push_back(size.x);
  key.push_back(size.y);
}

bool CircleCollider2D::localShape(ColliderShape& out) const {
  out.polygons.clear();
  out.isCircle = true;
  out.center = offset;
  out.radius = std::abs(radius);
  return true;
}

void CircleCollider2D::appendShapeKey(std::vector<float>& key) const {
  key.push_back(radius);
}

bool PolygonCollider2D::localShape(ColliderShape& out) const {
  // Splits again only when the points change, so a bad outline is logged once, not at every call.
  // decomposed_ covers the first call, when an empty list would otherwise match the empty cache
  // and go unreported.
  if (!decomposed_ || decomposedPoints_ != points) {
    decomposedPoints_ = points;
    decomposed_ = true;
    PolygonSplit split = splitPolygon(points, b2_maxPolygonVertices);
    usable_ = split.problem.empty();
    pieces_ = std::move(split.pieces);
    if (!usable_) {
      engine().log().error("PolygonCollider2D on \"" + object().path() + "\": " + split.problem +
                           "; give at least 3 distinct points in order around an outline that "
                           "does not cross itself. The collider is left out of the physics "
                           "world.");
    }
  }
  out.isCircle = false;
  out.polygons = pieces_;
  // Shifts the copy only; pieces_ stays without offset, so moving the offset needs no new split.
  for (auto& piece : out.polygons) {
    for (Vec2& p : piece) p += offset;
  }
  return usable_;
}

void PolygonCollider2D::appendShapeKey(std::vector<float>& key) const {
  // Leading with the count makes outlines of different lengths differ from the first value.
  key.push_back(static_cast<float>(points.size()));
  for (Vec2 p : points) {
    key.push_back(p.x);
    key.push_back(p.y);
  }
}

}  // namespace engine
