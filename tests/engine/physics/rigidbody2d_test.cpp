/*
 * Places bodies in a small scene, lets simulated time pass and compares where they end up with
 * motion worked out by hand. Most results are read through the body, the object's transform or a
 * point query, and these views must agree after a step. Frames last 1/60 s and physics steps 0.02
 * s, so a frame can pass without a step. That matters for the order of calls: setVelocity and
 * setRotation show their effect at once, while movePosition and moveRotation wait for the next
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// A positive magnitude that has to match the gravity of the simulated world; the checks below
// apply the downward sign themselves.
constexpr float kG = 9.81f;

}  // namespace

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityOnTheSimulatedClock) {
  SceneObject* o = place("Ball", {0, 10});
  o->addComponent<CircleCollider2D>();
  auto* rb = o->addComponent<Rigidbody2D>();
  e->runFor(1.0);  // 60 frames, 50 physics steps
  ASSERT_NEAR(e->time().fixedTime(), 1.0, 1e-6);

  // Box2D integrates velocity first: y drops by g dt^2 n(n+1)/2 after n steps.
  const float dt = 0.02f;
  // With n = 50 this is 9.81 * 0.0004 * 1275 = 5.003, against 4.905 for the continuous fall. The
  // gap of 0.098 is why the analytic check below needs the wider tolerance of 0.15.
  const float stepped = kG * dt * dt * 50 * 51 / 2;
  EXPECT_NEAR(o->transform().position().y, 10 - stepped, 1e-3);
  EXPECT_NEAR(o->transform().position().y, 10 - 0.5f * kG, 0.15f);  // the analytic fall
  EXPECT_NEAR(rb->velocity().y, -kG, 1e-3);
  EXPECT_NEAR(rb->position().y, o->transform().position().y, 1e-6);

  // Its collider came along.
  EXPECT_EQ(hitName({0, o->transform().position().y}), "Ball");
  EXPECT_EQ(hitName({0, 10}), "");
}

TEST_F(PhysicsTest, GravityScaleZeroKeepsAVelocityUntilItIsChanged) {
  SceneObject* o = place("Puck", {0, 0});
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->setVelocity({3, 0});
  e->runFor(1.0);
  EXPECT_NEAR(o->transform().position().x, 3, 1e-4);
  EXPECT_NEAR(rb->velocity().x, 3, 1e-6);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-6);

  // The new velocity replaces both components, so x stays at 3 while half a second at -2 brings y
  // to -1.
  rb->setVelocity({0, -2});
  e->runFor(0.5);
  EXPECT_NEAR(o->transform().position().x, 3, 1e-4);
  EXPECT_NEAR(o->transform().position().y, -1, 1e-4);
}

TEST_F(PhysicsTest, AVelocitySetBeforeTheBodyEntersIsAppliedWhenItDoes) {
  SceneObject* o = place("Late", {0, 0});
  // The object is inactive before the component is added, so the velocity is set while the body is
  // not yet in the simulation. It must be remembered, be readable meanwhile, and take effect on
  // activation.
  o->setActive(false);
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->setVelocity({0, 5});
  EXPECT_EQ(rb->velocity(), (Vec2{0, 5}));
  o->setActive(true);
  e->runFor(1.0);
  EXPECT_NEAR(o->transform().position().y, 5, 1e-4);
}

// The pose expected after one second of moving at {2, 1} and turning at 90 degrees per second
// under the given constraints.
struct ConstraintCase {
  const char* label;
  BodyConstraints constraints;
  Vec2 expectedPosition;
  float expectedRotation;
};

class BodyConstraint : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(BodyConstraint, HoldsTheFrozenDegreesOfFreedom) {
  const ConstraintCase& c = GetParam();
  SceneObject* o = place("Spinner", {0, 0});
  box(o, {1, 1});
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  // Any angular drag would slow the spin and leave the turn short of the expected 90 degrees.
  rb->angularDrag = 0;
  rb->constraints = c.constraints;
  rb->setVelocity({2, 1});
  rb->setAngularVelocity(90);
  e->runFor(1.0);
  EXPECT_NEAR(rb->position().x, c.expectedPosition.x, 1e-3);
  EXPECT_NEAR(rb->position().y, c.expectedPosition.y, 1e-3);
  EXPECT_NEAR(rb->rotation(), c.expectedRotation, 1e-2);
  EXPECT_NEAR(o->transform().eulerAngles().z, c.expectedRotation, 1e-2);
}

// A frozen degree of freedom stays at its starting 0 and the others run freely: FreezePositionX
// turns {2, 1} into {0, 1} and still allows the 90 degrees. The last case combines two flags with
// | to show that they add up.
INSTANTIATE_TEST_SUITE_P(
    Constraints, BodyConstraint,
    ::testing::Values(
        ConstraintCase{"None", BodyConstraints::None, {2, 1}, 90},
        ConstraintCase{"FreezeRotation", BodyConstraints::FreezeRotation, {2, 1}, 0},
        ConstraintCase{"FreezePositionX", BodyConstraints::FreezePositionX, {0, 1}, 90},
        ConstraintCase{"FreezePositionY", BodyConstraints::FreezePositionY, {2, 0}, 90},
        ConstraintCase{"FreezePosition", BodyConstraints::FreezePosition, {0, 0}, 90},
        ConstraintCase{"FreezeAll", BodyConstraints::FreezeAll, {0, 0}, 0},
        ConstraintCase{"XAndRotation",
                       BodyConstraints::FreezePositionX | BodyConstraints::FreezeRotation,
                       {0, 1},
                       0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, FreezingRotationStopsASpinningBody) {
  SceneObject* o = place("Top", {0, 0});
  box(o, {1, 1});
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->setAngularVelocity(180);
  e->runFor(0.5);
  const float turned = rb->rotation();
  // Half a second at 180 degrees per second is 90 without drag. Drag keeps its default here, so
  // the bound is a looser 80.
  EXPECT_GT(turned, 80);
  rb->setConstraints(BodyConstraints::FreezeRotation);
  // The spin is gone as soon as setConstraints returns, before another step has run.
  EXPECT_EQ(rb->angularVelocity(), 0);
  e->runFor(0.5);
  EXPECT_NEAR(rb->rotation(), turned, 1e-4);
}

struct MoveCase {
  const char* label;
  BodyType type;
};

class PhysicsMove : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsMove, IsAppliedAtTheNextPhysicsStepAndNotBefore) {
  SceneObject* o = place("Handle", {0, 0});
  box(o, {1, 1});
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->bodyType = GetParam().type;
  rb->movePosition({2, 1});
  rb->moveRotation(30);
  // Both moves are still requests at this point: the body's pose and its collider stay at the
  // origin until a physics step carries them out.
  EXPECT_EQ(rb->position(), (Vec2{0, 0}));
  EXPECT_EQ(hitName({2, 1}), "");

  e->step();  // t = 1/60: no physics step is due yet
  ASSERT_EQ(e->time().fixedTime(), 0.0);
  EXPECT_EQ(o->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(rb->rotation(), 0);

  e->step();  // t = 2/60: the first physics step
  // 1/60 s is 0.0167, short of one 0.02 step. 2/60 s is 0.0333, enough for one step but not for a
  // second, so fixedTime reads 0.02.
  ASSERT_NEAR(e->time().fixedTime(), 0.02, 1e-9);
  EXPECT_NEAR(o->transform().position().x, 2, 1e-5);
  EXPECT_NEAR(o->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(o->transform().eulerAngles().z, 30, 1e-3);
  EXPECT_EQ(hitName({2, 1}), "Handle");
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, PhysicsMove,
                         ::testing::Values(MoveCase{"Dynamic", BodyType::Dynamic},
                                           MoveCase{"Kinematic", BodyType::Kinematic},
                                           MoveCase{"Static", BodyType::Static}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, AKinematicBodyMovesByItsVelocityAndAStaticOneDoesNot) {
  SceneObject* k = place("Kinematic", {0, 0});
  auto* krb = k->addComponent<Rigidbody2D>();
  krb->bodyType = BodyType::Kinematic;
  SceneObject* s = place("Static", {0, 5});
  auto* srb = s->addComponent<Rigidbody2D>();
  srb->bodyType = BodyType::Static;
  krb->setVelocity({1, 0});
  srb->setVelocity({1, 0});
  e->runFor(1.0);
  // Gravity moves neither.
  EXPECT_NEAR(k->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(k->transform().position().y, 0, 1e-6);
  EXPECT_EQ(s->transform().position(), (Vec3{0, 5, 0}));
  // A static body does not keep the velocity it was given: it reads back as zero, not {1, 0}.
  EXPECT_EQ(srb->velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsTest, ABodyTypeCanBeReadChangedAndRestored) {
  SceneObject* o = place("Piece", {0, 0});
  box(o, {1, 1});
  auto* rb = o->addComponent<Rigidbody2D>();
  EXPECT_EQ(rb->getBodyType(), BodyType::Dynamic);
  const BodyType saved = rb->getBodyType();
  rb->setBodyType(BodyType::Kinematic);
  // Gravity does not move a kinematic body, so with no velocity it must stay exactly at the
  // origin.
  rb->setVelocity({});
  e->runFor(0.5);
  EXPECT_EQ(o->transform().position(), (Vec3{0, 0, 0}));

  rb->setBodyType(saved);
  e->runFor(0.5);
  // Half a second of free fall is about 1.2 units, so passing -0.5 shows that gravity acts again
  // once the dynamic type is restored.
  EXPECT_LT(o->transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, ADynamicBoxComesToRestOnAStaticGround) {
  SceneObject* ground = place("Ground", {0, 0});
  box(ground, {10, 1});  // a collider without a body is static; its top is at 0.5
  SceneObject* crate = place("Crate", {0.3f, 3});
  box(crate, {1, 1});
  auto* rb = crate->addComponent<Rigidbody2D>();
  e->runFor(3.0);
  // The ground's top at 0.5 plus half the crate's height gives 1.0. The tolerance leaves room for
  // the small overlap or gap of a resting contact. The 2 unit drop takes about 0.64 s, so three
  // seconds leave time to settle.
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(crate->transform().position().x, 0.3f, 1e-3);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-3);
  EXPECT_EQ(ground->transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(PhysicsTest, MovingABodysObjectByCodeTeleportsTheBody) {
  SceneObject* o = place("Ghost", {0, 0});
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->setVelocity({1, 0});
  e->runFor(0.5);
  // The body has reached x = 0.5 by now. Its next half second must start from the new place and
  // end at 10.5; if the body's old pose won, x would end at 1.
  o->transform().setPosition({10, 10, 0});
  e->runFor(0.5);
  EXPECT_NEAR(rb->position().x, 10.5f, 1e-3);
  EXPECT_NEAR(rb->position().y, 10, 1e-5);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-6);  // a teleport keeps the velocity
}

TEST_F(PhysicsTest, AnUnmovedBodyLeavesItsTransformExactlyAsSet) {
  SceneObject* o = place("Still", {0.1f, 0.3f}, 33.3f);
  box(o, {1, 1});
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->bodyType = BodyType::Kinematic;
  e->runFor(0.5);
  // The comparison is exact on purpose. Converting 33.3 degrees to radians and back could change
  // its last bits, so a body that has not moved must not write its pose over the transform.
  EXPECT_EQ(o->transform().position(), (Vec3{0.1f, 0.3f, 0}));
  EXPECT_EQ(o->transform().eulerAngles().z, 33.3f);
}

TEST_F(PhysicsTest, MassDecidesTheVelocityAnImpulseGives) {
  SceneObject* o = place("Weight", {0, 0});
  box(o, {1, 2});
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->mass = 4;
  // The impulse changes the velocity at once, by 8 / 4 = 2, with no step in between. A mass taken
  // from the box's area of 2 at density 1 would give 4 instead.
  rb->addImpulse({8, 0});
  EXPECT_NEAR(rb->velocity().x, 2, 1e-5);
}

TEST_F(PhysicsTest, RotationIsInDegreesAndNotWrapped) {
  SceneObject* o = place("Wheel", {0, 0});
  o->addComponent<CircleCollider2D>();
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->angularDrag = 0;
  rb->setAngularVelocity(400);
  e->runFor(1.0);
  EXPECT_NEAR(rb->angularVelocity(), 400, 1e-3);
  // More than a full turn is needed to tell the two apart: a wrapped angle would read 40 here.
  EXPECT_NEAR(rb->rotation(), 400, 0.05);
  // Unlike moveRotation, this reaches both the body and the transform without waiting for a step.
  rb->setRotation(15);
  EXPECT_NEAR(rb->rotation(), 15, 1e-4);
  EXPECT_EQ(o->transform().eulerAngles().z, 15);
}
