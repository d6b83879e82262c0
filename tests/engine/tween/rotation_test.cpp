/*
 * Checks where rotation tweens pass through and end for each rotate mode, under a turned parent
 * and after a restart. The tests set start angles, run a known number of 1/60 s frames and read
 * the transform back. Most angles go through a wrapped difference, so 350 and -10 count as equal.
 * Exact comparison is kept for the one test about the stored Euler values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/math_utils.h"
#include "engine/core/math/quaternion.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// A linear 1 s turn about z from startZ, sampled at a quarter and at the end; angles are
// compared as orientations.
struct RotationCase {
  const char* name;
  RotateMode mode;
  float startZ;
  float targetZ;
  float quarterZ;
  float endZ;
};

class TweenRotation : public TweenTest, public testing::WithParamInterface<RotationCase> {};

TEST_P(TweenRotation, FollowsItsRotateMode) {
  const RotationCase& c = GetParam();
  transform().setLocalEulerAngles({0, 0, c.startZ});
  tweens.rotateTo(transform(), {0, 0, c.targetZ}, 1.0f, c.mode).setEase(Ease::Linear);
  // 15 frames are a quarter of the 1 s turn. This sample tells the direction and the number of
  // turns apart, which the end orientation alone can't: 0 to 720 ends at 0 in both Fast modes, but
  // is at 0 or at 180 here.
  frames(15);
  EXPECT_NEAR(deltaAngle(transform().eulerAngles().z, c.quarterZ), 0.0f, 1e-2f);
  frames(45);
  EXPECT_NEAR(deltaAngle(transform().eulerAngles().z, c.endZ), 0.0f, 1e-2f);
}

// Fast from 0 to 270 turns by -90, so a quarter of the way is -22.5, or 337.5. FastBeyond360 turns
// by the full +270 and stands at 67.5. The add modes treat the target as an amount: 30 - 400 is
// -370, which is 350, and a quarter of the way is 30 - 100 = -70, or 290.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenRotation,
    testing::Values(
        RotationCase{"FastTakesTheShortWayUp", RotateMode::Fast, 350, 10, 355, 10},
        RotationCase{"FastTakesTheShortWayDown", RotateMode::Fast, 0, 270, 337.5f, 270},
        RotationCase{"FastIgnoresWholeTurns", RotateMode::Fast, 0, 720, 0, 0},
        RotationCase{"FastBeyond360TurnsTheWholeDifference", RotateMode::FastBeyond360, 0, 720, 180,
                     0},
        RotationCase{"FastBeyond360GoesTheLongWay", RotateMode::FastBeyond360, 0, 270, 67.5f, 270},
        RotationCase{"WorldAxisAddTurnsByTheAmount", RotateMode::WorldAxisAdd, 30, 90, 52.5f, 120},
        RotationCase{"LocalAxisAddTurnsByTheAmount", RotateMode::LocalAxisAdd, 30, -400, 290, 350}),
    [](const auto& info) { return std::string(info.param.name); });

// The angles read back must be the numbers given, not an equivalent orientation: 720 may not
// become 0. The second tween starts from 720 and must read 1 at its end, not 721.
TEST_F(TweenTest, EulerAnglesReadBackExactlyAsTheTweenSetThem) {
  tweens.rotateLocalTo(transform(), {0, 0, 720}, 0.5f, RotateMode::FastBeyond360);
  frames(30);
  EXPECT_EQ(transform().localEulerAngles(), (Vec3{0, 0, 720}));
  tweens.rotateLocalTo(transform(), {0, 0, 1}, 0.5f);
  frames(30);
  EXPECT_EQ(transform().localEulerAngles(), (Vec3{0, 0, 1}));
}

TEST_F(TweenTest, AxisAddTurnsAboutWorldOrOwnAxes) {
  SceneObject* other = e->createObject("Other");
  // With the objects first turned 90 degrees about x, their own z axis no longer lies along the
  // world's z axis. Without this both modes would give the same result.
  for (SceneObject* o : {object, other}) o->transform().setLocalEulerAngles({90, 0, 0});
  tweens.rotateTo(transform(), {0, 0, 90}, 0.5f, RotateMode::WorldAxisAdd);
  tweens.rotateTo(other->transform(), {0, 0, 90}, 0.5f, RotateMode::LocalAxisAdd);
  frames(30);
  const Vec3 world = transform().rotation().rotate({1, 0, 0});
  const Vec3 local = other->transform().rotation().rotate({1, 0, 0});
  // A turn about a world axis is multiplied on the left of the start rotation, and a turn about
  // the object's own axis on the right.
  const Vec3 expectedWorld =
      (Quaternion::fromEuler({0, 0, 90}) * Quaternion::fromEuler({90, 0, 0})).rotate({1, 0, 0});
  const Vec3 expectedLocal =
      (Quaternion::fromEuler({90, 0, 0}) * Quaternion::fromEuler({0, 0, 90})).rotate({1, 0, 0});
  EXPECT_LT((world - expectedWorld).length(), 1e-4f);
  EXPECT_LT((local - expectedLocal).length(), 1e-4f);
  // The two expected directions are at right angles, about 1.41 apart. This keeps the checks above
  // from passing if both modes did the same thing.
  EXPECT_GT((expectedWorld - expectedLocal).length(), 0.5f) << "the two modes differ here";
}

TEST_F(TweenTest, AWorldRotationUnderATurnedParentEndsAtTheWorldAngles) {
  SceneObject* parent = e->createObject("Parent");
  parent->transform().setLocalEulerAngles({0, 0, 45});
  object->setParent(parent, false);
  tweens.rotateTo(transform(), {0, 0, 100}, 0.5f);
  frames(30);
  EXPECT_NEAR(deltaAngle(transform().eulerAngles().z, 100), 0.0f, 1e-3f);
  // The parent contributes 45 degrees, so a world angle of 100 leaves 55 for the local angle.
  EXPECT_NEAR(deltaAngle(transform().localEulerAngles().z, 55), 0.0f, 1e-3f);
}

TEST_F(TweenTest, RestartingAnAxisAddRotationTurnsBackToItsStart) {
  transform().setLocalEulerAngles({0, 0, 10});
  // Without auto-kill off, the tween would be discarded when it completes and the restart would
  // find nothing.
  Tween t =
      tweens.rotateTo(transform(), {0, 0, 90}, 0.5f, RotateMode::LocalAxisAdd).setAutoKill(false);
  frames(30);
  EXPECT_NEAR(deltaAngle(transform().eulerAngles().z, 100), 0.0f, 1e-3f);
  tweens.restart(t);
  // No frame runs between the restart and this check, so the restart itself must write the start
  // rotation back.
  EXPECT_NEAR(deltaAngle(transform().eulerAngles().z, 10), 0.0f, 1e-3f);
  frames(30);
  // The added amount counts from the original start again: 10 + 90 is 100, where adding to the
  // first result would give 190.
  EXPECT_NEAR(deltaAngle(transform().eulerAngles().z, 100), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
