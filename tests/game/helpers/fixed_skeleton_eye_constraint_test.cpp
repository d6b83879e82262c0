/*
 * Checks how far a pair of eyes shifts inside a head towards a target, how fast they get there and
 * what happens when the target or head changes. The tests call the constraint step directly
 * instead of waiting for a rig, then compare each eye's local position with its rest position. At
 * the default settings the shift ends at 0.5 units at most.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/bone_rig.h"
#include "game/helpers/fixed_skeleton_eye_constraint.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using Helpers::FixedSkeletonEyeConstraint;

namespace {

/// A head at (2, 1) with eyes at (-0.3, 0) and (0.3, 0) from it, under a rig with no
/// skeleton: the constraint step is called by hand, as the rig would call it.
class Eyes : public ::testing::Test {
 protected:
  Eyes() {
    head = e->createObject("Head");
    head->transform().setPosition({2, 1, 0});
    left = e->createObject("EyeL", head);
    left->transform().setLocalPosition({-0.3f, 0, 0});
    right = e->createObject("EyeR", head);
    right->transform().setLocalPosition({0.3f, 0, 0});
    target = e->createObject("Finger");
    // Inactive until the eyes and target are assigned, so activation finds both already set.
    head->setActiveFlagForBuild(false);
    eyes = head->addComponent<FixedSkeletonEyeConstraint>();
    eyes->eyes = {left, right};
    eyes->target = target;
    head->setActive(true);
  }
  /// Runs constraint steps of the engine's frame time (1/60 s) for seconds.
  void look(double seconds) {
    // Adding 0.5 rounds to the nearest whole step: 0.05 s gives 3 steps even if the product lands
    // just under 3.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) eyes->constrain(rig());
  }
  BoneRig& rig() {
    if (!rig_) rig_ = e->createObject("Rig")->addComponent<BoneRig>();
    return *rig_;
  }
  // Shift from rest. Both eyes rest at y = 0 and z = 0, so the rest x is enough to describe the
  // place.
  Vec3 offset(SceneObject* eye, float restX) {
    return eye->transform().localPosition() - Vec3{restX, 0, 0};
  }
  kestro_test::GameTestEngine e;
  SceneObject* head;
  SceneObject* left;
  SceneObject* right;
  SceneObject* target;
  FixedSkeletonEyeConstraint* eyes;
  BoneRig* rig_ = nullptr;
};

}  // namespace

TEST_F(Eyes, AFarTargetPullsEveryEyeByTheRadiusAndANearOneProportionally) {
  struct Case {
    float targetRight;
    float pull;
  } const cases[] = {{5, 0.5f}, {0.4f, 0.2f}, {-3, -0.5f}};
  for (const Case& c : cases) {
    target->transform().setPosition({2 + c.targetRight, 1, 0});
    look(1);
    EXPECT_NEAR(offset(left, -0.3f).x, c.pull, 1e-5) << c.targetRight;
    EXPECT_NEAR(offset(right, 0.3f).x, c.pull, 1e-5) << c.targetRight;
    EXPECT_NEAR(offset(left, -0.3f).y, 0, 1e-5);
  }
}

TEST_F(Eyes, MoveAtMostTheirSpeedPerStepWithoutOvershooting) {
  eyes->speed = 6;  // 0.1 units in a 1/60 s step
  target->transform().setPosition({2, 6, 0});
  eyes->constrain(rig());
  EXPECT_NEAR(offset(left, -0.3f).y, 0.1f, 1e-5);
  // Three more steps of 0.1 bring the shift from 0.1 to 0.4. One further step reaches the 0.5
  // limit, and the remaining nine in the loop must stay there.
  look(0.05);
  EXPECT_NEAR(offset(left, -0.3f).y, 0.4f, 1e-5);
  for (int i = 0; i < 10; ++i) {
    eyes->constrain(rig());
    ASSERT_LE(offset(left, -0.3f).y, 0.5f + 1e-6f);
  }
  EXPECT_NEAR(offset(left, -0.3f).y, 0.5f, 1e-6);
}

TEST_F(Eyes, WithoutATargetKeepLookingAtTheLastPoint) {
  target->transform().setPosition({12, 1, 0});
  look(1);
  eyes->target.reset();
  // The constraint no longer refers to this object, so moving it to the other side must not turn
  // the eyes.
  target->transform().setPosition({-12, 1, 0});
  look(1);
  EXPECT_NEAR(offset(left, -0.3f).x, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(eyes->targetPosition.x, 12);
}

TEST_F(Eyes, FollowTheHeadWhenItMoves) {
  target->transform().setPosition({20, 1, 0});
  look(1);
  head->transform().setPosition({-4, -4, 0});
  look(1);
  // From the head at (-4, -4) to the target at (20, 1) is (24, 5), about 24.5 long. The x part of
  // a 0.5 pull in that direction is about 0.49.
  const float expected = 0.5f * 24 / Vec3{24, 5, 0}.length();
  EXPECT_NEAR(offset(right, 0.3f).x, expected, 1e-4);
}

TEST(EyesNone, AConstraintWithNoEyesDoesNothing) {
  kestro_test::GameTestEngine e;
  SceneObject* head = e->createObject("Head");
  SceneObject* child = e->createObject("Child", head);
  auto* c = head->addComponent<FixedSkeletonEyeConstraint>();
  // A distant point to look at, so a constraint that moved the child by mistake would show.
  c->targetPosition = {9, 9, 0};
  auto* rig = e->createObject("Rig")->addComponent<BoneRig>();
  c->constrain(*rig);
  e->runFor(0.2);
  EXPECT_EQ(child->transform().position(), Vec3::zero());
}
