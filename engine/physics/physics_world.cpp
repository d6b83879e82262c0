/*
 * Keeps a Box2D world matched to the scene's colliders and rigid bodies, steps it, and answers
 * point queries from it. Components remember what was last pushed to or read from Box2D, and
 * syncAll compares against those copies so that just the differences are sent. A step syncs, turns
 * pending moves into velocities, runs Box2D, restores what must not change and writes the results
 * back to the transforms. Adding a component marks bindingsDirty_, and fixtures are built at the
 * next sync, not on entry.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

// Angles are degrees on the scene side and radians in Box2D: divide by this going in, multiply
// coming out. One radian is about 57.3 degrees.
constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;
// Floor used by applyMass, so a zero or negative mass field still gives a dynamic body a positive
// mass.
constexpr float kMinMass = 1e-4f;
constexpr float kFriction = 0.4f;
// Pieces smaller than this (a few millimetres across) make Box2D's mass maths degenerate.
constexpr float kMinPieceArea = b2_linearSlop * b2_linearSlop;

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      break;
  }
  return b2_staticBody;
}

// Turns counter-clockwise for positive angles: (1, 0) by a quarter turn gives (0, 1).
Vec2 rotate(Vec2 v, float rad) {
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 worldPosition(const Transform& t) {
  return t.position().xy();
}
float worldAngleDeg(const Transform& t) {
  return t.eulerAngles().z;
}

// Numbers of a collider's key that come from its placement rather than its shape.
constexpr std::size_t kPlacementKeys = 5;

// The tolerance is absolute up to magnitude 1 and relative above it: 1e-5 for a value of 0.5, but
// 0.002 for 200. A different length, such as an added polygon point, is a difference at once.
bool sameKey(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Relative placements read back through transforms carry rounding noise.
    if (std::abs(a[i] - b[i]) > 1e-5f * std::max(1.0f, std::abs(a[i]))) return false;
  }
  return true;
}

// A convex piece Box2D accepts: points apart by more than its weld distance, some area.
bool usablePiece(const std::vector<b2Vec2>& pts) {
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
  // Box2D merges polygon points closer than half its slop, which could leave fewer than three, so
  // such a piece is refused here first.
  const float weld = 0.5f * b2_linearSlop;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    for (std::size_t j = i + 1; j < pts.size(); ++j) {
      if (b2DistanceSquared(pts[i], pts[j]) < weld * weld) return false;
    }
  }
  // The shoelace sum is twice the signed area. Its sign is dropped because a negative scale on one
  // axis mirrors the piece and flips its winding.
  float area2 = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    area2 += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
  }
  return std::abs(area2) * 0.5f > kMinPieceArea;
}

// Narrows the fixtures Box2D reports for a small box down to those that really hold the point. A
// polygon collider may own several fixtures, so a collider already found is not added again.
// Returning true keeps the query going; false would end it at the first hit.
class PointCollector : public b2QueryCallback {
 public:
  PointCollector(b2Vec2 point, std::vector<Collider2D*>& out) : point_(point), out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->TestPoint(point_)) {
      // buildFixtures stores the owning collider in each fixture's user data, which is what makes
      // this cast valid.
      auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      // A collider whose destruction was asked for is gone for the game already.
      if (c->isDoomed()) return true;
      if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
    }
    return true;
  }

 private:
  b2Vec2 point_;
  std::vector<Collider2D*>& out_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsWorldDesc desc)
    : engine_(engine),
      desc_(desc),
      world_(std::make_unique<b2World>(b2Vec2(desc.gravity.x, desc.gravity.y))) {
  // Resting bodies may sleep, so code here that changes something a sleeping body should react to
  // wakes it explicitly.
  world_->SetAllowSleeping(true);
}

// Clears the components' pointers while the Box2D world still exists. The world_ member is
// destroyed after this body and frees all bodies and fixtures itself, so nothing is destroyed one
// by one.
PhysicsWorld::~PhysicsWorld() {
  // The engine frees every object before its services; anything left only forgets us.
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->fixtureBody_ = nullptr;
    c->inWorld_ = false;
    c->world_ = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
}

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  world_->SetGravity(b2Vec2(gravity.x, gravity.y));
  // Box2D does not integrate sleeping bodies, so without waking them a body at rest would ignore
  // the new gravity.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// ---- membership ---------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider2D& c) {
  c.world_ = this;
  c.inWorld_ = true;
  // Each entry takes a fresh, larger number, which is how queries know which collider came last.
  // The position in colliders_ cannot serve, since removal reorders it.
  c.sequence_ = nextSequence_++;
  c.built_ = false;
  c.worldIndex_ = colliders_.size();
  colliders_.push_back(&c);
  bindingsDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider2D& c) {
  if (!c.inWorld_) return;
  // Must run while boundBody_ is still set, so that the rigid body losing these fixtures gets its
  // mass recomputed.
  releaseFixtures(c);
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  // The last entry fills the gap, which avoids shifting the list: removing A from [A, B, C] leaves
  // [C, B]. The moved entry's index must be updated too. If c is itself last, the assignments
  // change nothing and pop_back removes it.
  Collider2D* last = colliders_.back();
  colliders_[c.worldIndex_] = last;
  last->worldIndex_ = c.worldIndex_;
  colliders_.pop_back();
  c.inWorld_ = false;
  c.boundBody_ = nullptr;
}

// Creates the Box2D body at the object's present pose and records every pushed value as applied,
// so the next syncBody finds nothing to change. The colliders attach at the next sync, through
// bindingsDirty_.
void PhysicsWorld::addBody(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  b2BodyDef def;
  def.type = toBox2d(rb.bodyType);
  const Vec2 p = worldPosition(t);
  const float angleDeg = worldAngleDeg(t);
  def.position.Set(p.x, p.y);
  def.angle = angleDeg / kDegPerRad;
  if (rb.bodyType != BodyType::Static) {
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocityDeg_ / kDegPerRad;
  }
  def.fixedRotation = hasConstraints(rb.constraints, BodyConstraints::FreezeRotation);
  def.gravityScale = rb.gravityScale;
  def.linearDamping = rb.linearDrag;
  def.angularDamping = rb.angularDrag;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.world_ = this;
  rb.body_ = world_->CreateBody(&def);
  rb.appliedType_ = rb.bodyType;
  rb.appliedConstraints_ = rb.constraints;
  rb.appliedGravityScale_ = rb.gravityScale;
  rb.appliedLinearDrag_ = rb.linearDrag;
  rb.appliedAngularDrag_ = rb.angularDrag;
  rb.massDirty_ = true;
  // Two pairs are remembered. syncedPosition_ and syncedAngleDeg_ are the transform's values,
  // compared in syncBody to notice moves by code; the syncedBody pair holds Box2D's values,
  // compared in writeBack to notice moves by the simulation.
  rb.syncedPosition_ = p;
  rb.syncedAngleDeg_ = angleDeg;
  rb.syncedBodyPosition_ = p;
  rb.syncedBodyAngleRad_ = rb.body_->GetAngle();
  rb.worldIndex_ = bodies_.size();
  bodies_.push_back(&rb);
  bindingsDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Saved while the Box2D body still exists; addBody hands these to the new body if the component
  // enters the world again as a non-static one.
  rb.velocity_ = rb.velocity();
  rb.angularVelocityDeg_ = rb.angularVelocity();
  // DestroyBody also frees the fixtures on the body, so colliders must let go of theirs first or
  // they would keep dangling pointers. With boundBody_ null and built_ false, the next sync
  // attaches them elsewhere.
  for (Collider2D* c : colliders_) {
    if (c->boundBody_ == &rb) {
      releaseFixtures(*c);
      c->boundBody_ = nullptr;
    }
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.pendingPosition_.reset();
  rb.pendingRotationDeg_.reset();
  Rigidbody2D* last = bodies_.back();
  bodies_[rb.worldIndex_] = last;
  last->worldIndex_ = rb.worldIndex_;
  bodies_.pop_back();
  bindingsDirty_ = true;
}

// ---- keeping the world in step with the objects -------------------------------------

void PhysicsWorld::syncForQuery() {
  // A binding change forces the sync even when transform syncing is off, because a collider that
  // has just entered has no fixtures to be found yet.
  if (desc_.syncTransformsOnQuery || bindingsDirty_) syncAll();
}

void PhysicsWorld::syncTransforms() {
  syncAll();
}

// The order matters: bodies first, because collider placement is relative to them and bodyFor
// needs the finished map; colliders next; masses last, because building or releasing fixtures
// marks the body's mass dirty.
void PhysicsWorld::syncAll() {
  bindingsDirty_ = false;
  bodyObjects_.clear();
  for (Rigidbody2D* rb : bodies_) {
    syncBody(*rb);
    // A doomed body is left out of the map, so its colliders fall to the next body up the
    // hierarchy or to a static body of their own.
    if (rb->isDoomed()) continue;
    auto [it, added] = bodyObjects_.emplace(&rb->object(), rb);
    if (!added) {
      // Two bodies on one object: the first in component order holds the colliders.
      for (const auto& comp : rb->object().components()) {
        auto* first = dynamic_cast<Rigidbody2D*>(comp.get());
        if (first && first->isInWorld() && !first->isDoomed()) {
          it->second = first;
          break;
        }
      }
    }
  }
  for (Collider2D* c : colliders_) syncCollider(*c);
  for (Rigidbody2D* rb : bodies_) {
    if (rb->massDirty_ || rb->appliedMass_ != rb->mass) applyMass(*rb);
  }
}

void PhysicsWorld::syncBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  // SetType makes Box2D recompute mass from the fixtures, which discards the component's mass, so
  // applyMass has to run again. SetFixedRotation below has the same effect. Position freezes have
  // no Box2D counterpart here and are enforced in step.
  if (rb.bodyType != rb.appliedType_) {
    b->SetType(toBox2d(rb.bodyType));
    rb.appliedType_ = rb.bodyType;
    rb.massDirty_ = true;
  }
  if (rb.constraints != rb.appliedConstraints_) {
    b->SetFixedRotation(hasConstraints(rb.constraints, BodyConstraints::FreezeRotation));
    rb.appliedConstraints_ = rb.constraints;
    rb.massDirty_ = true;
  }
  if (rb.gravityScale != rb.appliedGravityScale_) {
    b->SetGravityScale(rb.gravityScale);
    b->SetAwake(true);
    rb.appliedGravityScale_ = rb.gravityScale;
  }
  if (rb.linearDrag != rb.appliedLinearDrag_) {
    b->SetLinearDamping(rb.linearDrag);
    rb.appliedLinearDrag_ = rb.linearDrag;
  }
  if (rb.angularDrag != rb.appliedAngularDrag_) {
    b->SetAngularDamping(rb.angularDrag);
    rb.appliedAngularDrag_ = rb.angularDrag;
  }
  const Transform& t = rb.transform();
  const Vec2 p = worldPosition(t);
  const float angleDeg = worldAngleDeg(t);
  if (p != rb.syncedPosition_ || angleDeg != rb.syncedAngleDeg_) {
    // If only the position changed, the body keeps its own radian angle instead of one rounded on
    // a trip through degrees.
    const float angle = angleDeg != rb.syncedAngleDeg_ ? angleDeg / kDegPerRad : b->GetAngle();
    b->SetTransform(b2Vec2(p.x, p.y), angle);
    b->SetAwake(true);
    rb.syncedPosition_ = p;
    rb.syncedAngleDeg_ = angleDeg;
    // Recording the body side as well keeps writeBack from taking this push for simulated motion.
    rb.syncedBodyPosition_ = p;
    rb.syncedBodyAngleRad_ = angle;
  }
}

// Works in two stages. Unchanged stamps and shape numbers mean nothing to do; otherwise the full
// key, with scale and placement relative to the body, decides whether fixtures must be rebuilt. A
// child carried along by its body gets new stamps but the same relative placement, so its fixtures
// stay.
void PhysicsWorld::syncCollider(Collider2D& c) {
  Rigidbody2D* rb = bodyFor(c);

  const Transform& t = c.transform();
  const std::uint64_t stamp = t.hierarchyStamp();
  const std::uint64_t bodyStamp = rb ? rb->transform().hierarchyStamp() : 0;
  // The scratch vector is reused for each collider to save allocations. The key's order is shape
  // numbers, offset, trigger flag, then placement, and the comparison above the early return
  // relies on placement being last.
  keyScratch_.clear();
  c.appendShapeKey(keyScratch_);
  keyScratch_.insert(keyScratch_.end(), {c.offset.x, c.offset.y, c.isTrigger ? 1.0f : 0.0f});
  // Not moved, same body, same shape: Box2D holds it as it is.
  if (c.built_ && rb == c.boundBody_ && stamp == c.syncedStamp_ &&
      bodyStamp == c.syncedBodyStamp_ &&
      c.shapeKey_.size() == keyScratch_.size() + kPlacementKeys &&
      std::equal(keyScratch_.begin(), keyScratch_.end(), c.shapeKey_.begin())) {
    return;
  }
  c.syncedStamp_ = stamp;
  c.syncedBodyStamp_ = bodyStamp;

  const Vec3 s = t.lossyScale();
  Vec2 relPosition{};
  float relAngleDeg = 0;
  // A collider on the body's own object has no relative placement. Otherwise the offset is turned
  // into the body's frame: with the body at (2, 0) turned 90 degrees and the collider at (2, 3),
  // the world offset (0, 3) becomes (3, 0).
  if (rb && &rb->object() != &c.object()) {
    const Transform& bt = rb->transform();
    const float bodyAngleDeg = worldAngleDeg(bt);
    relPosition = rotate(worldPosition(t) - worldPosition(bt), -bodyAngleDeg / kDegPerRad);
    relAngleDeg = worldAngleDeg(t) - bodyAngleDeg;
  }

  // The placement after the shape: kPlacementKeys numbers.
  keyScratch_.insert(keyScratch_.end(), {s.x, s.y, relPosition.x, relPosition.y, relAngleDeg});

  // The stored key is replaced only on a rebuild, so small drifts are measured against what was
  // built and cannot creep past the tolerance unnoticed.
  if (!c.built_ || rb != c.boundBody_ || !sameKey(keyScratch_, c.shapeKey_)) {
    // Comes before boundBody_ changes, so the old body's mass is marked dirty as well, and before
    // ownBody_ may be destroyed along with its fixtures.
    releaseFixtures(c);
    b2Body* target = nullptr;
    if (rb) {
      if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
      }
      target = rb->body_;
      rb->massDirty_ = true;
    } else {
      // Without a rigid body the collider gets a private static body, kept across rebuilds.
      if (!c.ownBody_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        c.syncedPosition_ = worldPosition(t);
        c.syncedAngleDeg_ = worldAngleDeg(t);
        def.position.Set(c.syncedPosition_.x, c.syncedPosition_.y);
        def.angle = c.syncedAngleDeg_ / kDegPerRad;
        c.ownBody_ = world_->CreateBody(&def);
      }
      target = c.ownBody_;
    }
    c.boundBody_ = rb;
    c.shapeKey_ = keyScratch_;
    c.built_ = true;
    buildFixtures(c, *target, relPosition, relAngleDeg / kDegPerRad, s.xy());
  }

  // Set only for a collider without a rigid body. Its fixtures sit at the private body's origin,
  // so a move or turn shifts that body and needs no rebuild.
  if (c.ownBody_) {
    const Vec2 p = worldPosition(t);
    const float angleDeg = worldAngleDeg(t);
    if (p != c.syncedPosition_ || angleDeg != c.syncedAngleDeg_) {
      c.ownBody_->SetTransform(b2Vec2(p.x, p.y), angleDeg / kDegPerRad);
      c.syncedPosition_ = p;
      c.syncedAngleDeg_ = angleDeg;
    }
  }
}

// The search starts at the collider's own object and climbs, so the nearest body wins. Null means
// the collider stands alone.
Rigidbody2D* PhysicsWorld::bodyFor(const Collider2D& c) const {
  if (bodyObjects_.empty()) return nullptr;
  for (const SceneObject* o = &c.object(); o; o = o->parent()) {
    if (auto it = bodyObjects_.find(o); it != bodyObjects_.end()) return it->second;
  }
  return nullptr;
}

// boundBody_ is left as it is for the caller to change, while clearing built_ makes the next sync
// build again.
void PhysicsWorld::releaseFixtures(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) c.fixtureBody_->DestroyFixture(f);
  c.fixtures_.clear();
  c.fixtureBody_ = nullptr;
  if (c.boundBody_) c.boundBody_->massDirty_ = true;
  c.built_ = false;
}

void PhysicsWorld::buildFixtures(Collider2D& c, b2Body& body, Vec2 relPosition, float relAngleRad,
                                 Vec2 scale) {
  c.fixtureBody_ = &body;
  ColliderShape shape;
  // A collider with no usable shape stays marked as built without fixtures, so it is tried again
  // when its key changes, not on every sync.
  if (!c.localShape(shape)) return;
  // Scale is applied first, then rotation, then the shift: local (1, 0) at scale (2, 1), turned 90
  // degrees and placed at (3, 0), lands on (3, 2).
  const auto place = [&](Vec2 local) {
    const Vec2 v = relPosition + rotate({local.x * scale.x, local.y * scale.y}, relAngleRad);
    return b2Vec2(v.x, v.y);
  };

  b2FixtureDef def;
  // The density only sets how mass is spread between the fixtures; applyMass scales the total to
  // the component's mass.
  def.density = 1.0f;
  def.friction = kFriction;
  def.restitution = 0.0f;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);

  if (shape.isCircle) {
    b2CircleShape circle;
    circle.m_p = place(shape.center);
    // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at scale (2,
    // -3) becomes 1.5.
    circle.m_radius = shape.radius * std::max(std::abs(scale.x), std::abs(scale.y));
    def.shape = &circle;
    c.fixtures_.push_back(body.CreateFixture(&def));
    return;
  }
  std::vector<b2Vec2> pts;
  std::size_t skipped = 0;
  for (const auto& piece : shape.polygons) {
    pts.clear();
    for (Vec2 p : piece) pts.push_back(place(p));
    if (!usablePiece(pts)) {
      ++skipped;
      continue;
    }
    b2PolygonShape poly;
    poly.Set(pts.data(), static_cast<int32>(pts.size()));
    def.shape = &poly;
    // CreateFixture copies the shape, so the local polygon may go out of scope.
    c.fixtures_.push_back(body.CreateFixture(&def));
  }
  if (skipped > 0) {
    engine_.log().warning(c.typeName() + " on \"" + c.object().path() +
                          "\" is too small to collide at its scale (pieces under " +
                          std::to_string(b2_linearSlop) +
                          " units across); it is left out until its size or scale grows.");
  }
}

void PhysicsWorld::applyMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  rb.appliedMass_ = rb.mass;
  b2Body* b = rb.body_;
  // Other types carry no mass. Clearing the flag above loses nothing, since syncBody sets it again
  // when the type changes.
  if (b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  const float mass = std::max(rb.mass, kMinMass);
  if (md.mass > 0) {
    // Inertia grows linearly with mass for a fixed shape, so it takes the same factor: fixtures
    // weighing 2 under a mass field of 6 have their inertia tripled.
    md.I *= mass / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass;
  b->SetMassData(&md);
}

// ---- stepping -----------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
  // Besides skipping an empty step, this protects the divisions by dt below.
  if (dt <= 0) return;
  syncAll();

  struct Move {
    Rigidbody2D* rb;
    b2Vec2 velocity;
    float angularVelocity;
    b2Vec2 target;
    float targetAngle;
  };
  std::vector<Move> moves;
  struct Freeze {
    Rigidbody2D* rb;
    b2Vec2 position;
  };
  std::vector<Freeze> frozen;

  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    // A move may set just one of position and rotation; the other keeps the body's present value.
    // Both are cleared, so a request lasts one step.
    if (rb->pendingPosition_ || rb->pendingRotationDeg_) {
      const b2Vec2 target = rb->pendingPosition_
                                ? b2Vec2(rb->pendingPosition_->x, rb->pendingPosition_->y)
                                : b->GetPosition();
      const float targetAngle =
          rb->pendingRotationDeg_ ? *rb->pendingRotationDeg_ / kDegPerRad : b->GetAngle();
      rb->pendingPosition_.reset();
      rb->pendingRotationDeg_.reset();
      // Static bodies ignore velocity, so they are placed directly.
      if (b->GetType() == b2_staticBody) {
        b->SetTransform(target, targetAngle);
      } else {
        // Moving by velocity for one step lets the body push what is in its way.
        moves.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity(), target, targetAngle});
        // The velocity that covers the distance in exactly one step: 0.1 units in 0.02 s gives 5
        // units per second.
        b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
        b->SetAngularVelocity((targetAngle - b->GetAngle()) / dt);
        b->SetAwake(true);
      }
    }
    if (b->GetType() != b2_staticBody &&
        (hasConstraints(rb->constraints, BodyConstraints::FreezePositionX) ||
         hasConstraints(rb->constraints, BodyConstraints::FreezePositionY))) {
      frozen.push_back({rb, b->GetPosition()});
    }
  }

  world_->Step(dt, desc_.velocityIterations, desc_.positionIterations);

  // Puts each moved body exactly on its target, even if contacts held it back, and restores its
  // earlier velocity so the borrowed one does not carry on.
  for (const Move& m : moves) {
    b2Body* b = m.rb->body_;
    b->SetTransform(m.target, m.targetAngle);
    b->SetLinearVelocity(m.velocity);
    b->SetAngularVelocity(m.angularVelocity);
  }
  // Runs after the moves, so a frozen axis also overrides a pending move along it. The free axis
  // keeps its simulated result.
  for (const Freeze& f : frozen) {
    b2Body* b = f.rb->body_;
    b2Vec2 p = b->GetPosition();
    b2Vec2 v = b->GetLinearVelocity();
    if (hasConstraints(f.rb->constraints, BodyConstraints::FreezePositionX)) {
      p.x = f.position.x;
      v.x = 0;
    }
    if (hasConstraints(f.rb->constraints, BodyConstraints::FreezePositionY)) {
      p.y = f.position.y;
      v.y = 0;
    }
    b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
  }
  // Static bodies move only by a pending move, which writeBack notices like any motion.
  for (Rigidbody2D* rb : bodies_) writeBack(*rb);
}

void PhysicsWorld::writeBack(Rigidbody2D& rb) {
  const b2Body* b = rb.body_;
  const b2Vec2 bp = b->GetPosition();
  const Vec2 p{bp.x, bp.y};
  const float angle = b->GetAngle();
  // Bodies that did not move leave their transforms untouched, so values set by code gain no
  // rounding noise.
  if (p == rb.syncedBodyPosition_ && angle == rb.syncedBodyAngleRad_) return;
  Transform& t = rb.transform();
  // Physics knows only x and y; the object's depth is kept.
  if (p != rb.syncedBodyPosition_) t.setPosition(Vec3(p, t.position().z));
  if (angle != rb.syncedBodyAngleRad_) {
    Vec3 e = t.eulerAngles();
    e.z = angle * kDegPerRad;
    t.setEulerAngles(e);
  }
  rb.syncedBodyPosition_ = p;
  rb.syncedBodyAngleRad_ = angle;
  // Read back from the transform instead of copied from Box2D, because conversion can round.
  // Otherwise the next syncBody would see a difference and treat it as a move by code.
  rb.syncedPosition_ = worldPosition(t);
  rb.syncedAngleDeg_ = worldAngleDeg(t);
}

// ---- queries ------------------------------------------------------------------------

void PhysicsWorld::collect(Vec2 worldPoint, std::vector<Collider2D*>& out) const {
  const b2Vec2 p(worldPoint.x, worldPoint.y);
  PointCollector collector(p, out);
  b2AABB box;
  // Box2D's broad phase takes a box, so the point gets a tiny margin; the exact test in
  // PointCollector decides.
  const b2Vec2 e(1e-4f, 1e-4f);
  box.lowerBound = p - e;
  box.upperBound = p + e;
  world_->QueryAABB(&collector, box);
}

std::optional<PointHit> PhysicsWorld::pointQuery(Vec2 worldPoint) const {
  // Syncing alters the Box2D world and caches, which a const query otherwise could not do.
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  std::vector<Collider2D*> found;
  collect(worldPoint, found);
  if (found.empty()) return std::nullopt;
  Collider2D* best = *std::max_element(
      found.begin(), found.end(), [](auto* a, auto* b) { return a->sequence_ < b->sequence_; });
  Rigidbody2D* rb = best->boundBody_;
  return PointHit{best, &best->object(), rb, rb ? &rb->object() : nullptr};
}

std::vector<PointHit> PhysicsWorld::pointQueryAll(Vec2 worldPoint) const {
  const_cast<PhysicsWorld*>(this)->syncForQuery();
  std::vector<Collider2D*> found;
  collect(worldPoint, found);
  // Sequence numbers are unique among the found colliders, so the order is the same whatever order
  // Box2D reported them in.
  std::sort(found.begin(), found.end(),
            [](auto* a, auto* b) { return a->sequence_ > b->sequence_; });
  std::vector<PointHit> hits;
  hits.reserve(found.size());
  for (Collider2D* c : found) {
    Rigidbody2D* rb = c->boundBody_;
    hits.push_back({c, &c->object(), rb, rb ? &rb->object() : nullptr});
  }
  return hits;
}

}  // namespace engine
