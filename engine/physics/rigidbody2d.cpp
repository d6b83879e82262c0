/*
 * Forwards a component's calls to its Box2D body while it has one, and falls back to stored values
 * or the object's transform while it has none. Enabling hands the component to the PhysicsWorld.
 * Setters for type, constraints and placement change the field or transform first, then have the
 * world sync the body from it. Velocities, forces and impulses go straight to Box2D, which works
 * in radians where this interface uses degrees.
 */
#include "engine/physics/rigidbody2d.h"

#include <numbers>
#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (body_ && world_) world_->removeBody(*this);
}

// Without the service this throws with world_ still null, so the destructor's check skips the
// removal.
void Rigidbody2D::onEnable() {
  world_ = engine().service<PhysicsWorld>();
  if (!world_) {
    throw std::runtime_error("no PhysicsWorld service; call installPhysics(engine) at start-up");
  }
  world_->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (body_) world_->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
  bodyType = type;
  if (body_) world_->syncBody(*this);
}

void Rigidbody2D::setConstraints(BodyConstraints c) {
  constraints = c;
  if (body_) world_->syncBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return bodyType == BodyType::Static ? Vec2{} : velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// The value is stored even with a live body, but velocity() then reads Box2D, whose steps may have
// changed it since.
void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  if (!body_) return bodyType == BodyType::Static ? 0.0f : angularVelocityDeg_;
  return body_->GetAngularVelocity() * kDegreesPerRadian;
}

// Dividing converts to radians: 180 degrees per second reaches Box2D as about 3.14.
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocityDeg_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

// Keeps the object's z, which the 2D body has no notion of.
void Rigidbody2D::setPosition(Vec2 worldPosition) {
  Transform& t = transform();
  t.setPosition(Vec3(worldPosition, t.position().z));
  if (body_) world_->syncBody(*this);
}

// Box2D's angle accumulates, so 2.5 pi radians read as 450; without a body the value is the
// transform's Euler angle.
float Rigidbody2D::rotation() const {
  if (!body_) return transform().eulerAngles().z;
  return body_->GetAngle() * kDegreesPerRadian;
}

void Rigidbody2D::setRotation(float degrees) {
  Transform& t = transform();
  Vec3 e = t.eulerAngles();
  e.z = degrees;
  t.setEulerAngles(e);
  if (body_) world_->syncBody(*this);
}

// Only stores the target, replacing an earlier one, even while there is no body.
void Rigidbody2D::movePosition(Vec2 worldPosition) {
  pendingPosition_ = worldPosition;
}

void Rigidbody2D::moveRotation(float degrees) {
  pendingRotationDeg_ = degrees;
}

// Dropped, not stored, when there is no body; true wakes a sleeping one.
void Rigidbody2D::addForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (!body_) return;
  world_->syncTransforms();  // the impulse divides by the mass the colliders give
  body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

}  // namespace engine
