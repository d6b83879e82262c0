#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/skeleton.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using namespace engine;

namespace {

struct Sample {
  const char* animation;
  float timeSeconds;
  float midRotation;
};

// Linear keys blend to the next key; stepped keys hold until it.
const Sample kSamples[] = {
    {"ramp", 0.0f, 0},     {"ramp", 0.25f, 25}, {"ramp", 1.0f, 100},
    {"steps", 0.0f, 0},    {"steps", 0.49f, 0}, {"steps", 0.5f, 100},
    {"steps", 0.99f, 100}, {"steps", 1.0f, 30}, {"zero", 0.7f, 0},
};

class PoseAtKeyTimes : public ::testing::TestWithParam<Sample> {};

}  // namespace

TEST_P(PoseAtKeyTimes, FollowsTheKeysCurve) {
  const Sample& s = GetParam();
  auto data = skeleton_test::chainData();
  SkeletonPose pose = data->restPose;
  data->findAnimation(s.animation)->apply(pose, data->restPose, s.timeSeconds, 1);
  EXPECT_NEAR(pose.bones[1].rotation, s.midRotation, 1e-4f)
      << s.animation << " at " << s.timeSeconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Cases, PoseAtKeyTimes, ::testing::ValuesIn(kSamples));

TEST(Skeleton, WorldTransformsOfABoneChainComposeParentFirst) {
  auto data = skeleton_test::chainData();
  Skeleton s(data);
  // root at (1, 0) turned a quarter and stretched twice along its x axis.
  s.pose().bones[0] = {1, 0, 90, 2, 1};
  s.pose().bones[1].rotation = 90;
  s.updateWorldTransforms();
  // mid sits 1 along root's (stretched, turned) x axis: straight up by 2.
  EXPECT_NEAR(s.boneWorldPosition(1).x, 1, 1e-5f);
  EXPECT_NEAR(s.boneWorldPosition(1).y, 2, 1e-5f);
  // tip is 1 along mid's x axis, i.e. (1, 1) in root's space, which root maps to (0, 2).
  EXPECT_NEAR(s.boneWorldPosition(2).x, 0, 1e-5f);
  EXPECT_NEAR(s.boneWorldPosition(2).y, 2, 1e-5f);
}

TEST(Skeleton, SettingABonesWorldPositionMovesItThroughItsParentsSpace) {
  auto data = skeleton_test::chainData();
  Skeleton s(data);
  s.pose().bones[1].rotation = 90;
  s.updateWorldTransforms();
  s.setBoneWorldPosition(2, {1, 3});
  EXPECT_NEAR(s.boneWorldPosition(2).x, 1, 1e-5f);
  EXPECT_NEAR(s.boneWorldPosition(2).y, 3, 1e-5f);
  // In mid's turned space, 3 up is 3 along its x axis.
  EXPECT_NEAR(s.pose().bones[2].x, 3, 1e-5f);
  EXPECT_NEAR(s.pose().bones[2].y, 0, 1e-5f);
}

TEST(Animation, AnglesBlendTheShortWayRound) {
  EXPECT_NEAR(lerpAngleDegrees(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(lerpAngleDegrees(10, 350, 0.5f), 0, 1e-4f);
  EXPECT_NEAR(lerpAngleDegrees(0, 90, 0.5f), 45, 1e-4f);
}
