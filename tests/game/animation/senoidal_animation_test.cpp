/*
 * Checks that SenoidalAnimation moves or rocks an object along a sine of its accumulated progress,
 * and that distance to a target can pause or restart it. The fixture places the animated object at
 * (2, 1) with a 10-degree tilt and a target far away at x = 100. Tests set the public fields
 * directly, run frames and compare the pose with the formula.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/animation/senoidal_animation.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::SenoidalAnimation;

namespace {

class SenoidalAnimationTest : public ::testing::Test {
 protected:
  SenoidalAnimationTest() {
    SceneObject* o = e->createObject("Bee");
    o->transform().setPosition({2, 1, 0});
    o->transform().setEulerAngles({0, 0, 10});
    wave = o->addComponent<SenoidalAnimation>();
    target = e->createObject("Child");
    target->transform().setPosition({100, 0, 0});
  }
  Vec3 position() { return wave->transform().position(); }

  kestro_test::GameTestEngine e;
  SenoidalAnimation* wave = nullptr;
  SceneObject* target = nullptr;
};

TEST_F(SenoidalAnimationTest, WavesAroundTheCreationPlaceWithThePhaseOfGameTime) {
  wave->sinInY = true;
  wave->velocityInY = 2;
  wave->factorOfY = 0.5f;
  e->runFrames(30);
  const float p = wave->progress;
  // Thirty frames add 30 / 60 = 0.5 to progress. That puts x at 2 + sin(0.5) = 2.479 and y at 1 +
  // 0.5 sin(1) = 1.421.
  EXPECT_NEAR(p, 0.5f, 1e-4);
  EXPECT_NEAR(position().x, 2 + std::sin(p), 1e-4);
  EXPECT_NEAR(position().y, 1 + 0.5f * std::sin(2 * p), 1e-4);
}

TEST_F(SenoidalAnimationTest, RocksHalfTheRangeEachWayWithTheOtherAnglesAtZero) {
  wave->sinInX = false;
  wave->sinInAngle = true;
  wave->rps = 3.14159265f;  // a whole swing a second
  float lowest = 1e9f;
  float highest = -1e9f;
  for (int i = 0; i < 120; ++i) {
    e->step();
    float z = wave->transform().eulerAngles().z;
    // Angles below zero can read back as nearly 360: -12.5 would appear as 347.5. Folding them
    // keeps the minimum and maximum meaningful around the 10-degree start.
    if (z > 180) z -= 360;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_NEAR(highest, 10 + 22.5f, 0.1f);
  EXPECT_NEAR(lowest, 10 - 22.5f, 0.1f);
  EXPECT_NEAR(wave->transform().eulerAngles().x, 0, 1e-4);
}

TEST_F(SenoidalAnimationTest, WithDistanceAndNoTargetItMovesAllTheTime) {
  wave->activeWithDistance = true;
  e->runFrames(10);
  EXPECT_GT(wave->progress, 0.1f);
}

TEST_F(SenoidalAnimationTest, AFarTargetFreezesItAndANearOneResumesFromTheSamePhase) {
  wave->activeWithDistance = true;
  wave->target = target;
  e->runFrames(10);
  EXPECT_EQ(wave->progress, 0);
  // The target is now one unit from the starting place, which counts as near, while x = 100 counts
  // as far.
  target->transform().setPosition({3, 1, 0});
  e->runFrames(10);
  const float phase = wave->progress;
  const Vec3 frozen = position();
  target->transform().setPosition({100, 0, 0});
  e->runFrames(10);
  EXPECT_EQ(wave->progress, phase);
  // Both the phase and the position must be exactly unchanged while the target is far, so exact
  // comparison is right here.
  EXPECT_EQ(position(), frozen);
  target->transform().setPosition({3, 1, 0});
  e->step();
  EXPECT_GT(wave->progress, phase);
}

TEST_F(SenoidalAnimationTest, ANearTargetRestartsThePhaseAtTheStartValueEachTimeItComes) {
  wave->activeWithDistance = true;
  wave->startValueWithDistance = true;
  wave->startValue = 2;
  wave->target = target;
  target->transform().setPosition({3, 1, 0});
  e->runFrames(30);
  target->transform().setPosition({100, 0, 0});
  // One step with the target far away is needed for its return to count as a new arrival. Progress
  // then restarts at 2 and gains one frame, giving 2.0167 rather than continuing from the earlier
  // half second.
  e->step();
  target->transform().setPosition({3, 1, 0});
  e->step();
  EXPECT_NEAR(wave->progress, 2 + 1.0f / 60, 1e-4);
}

}  // namespace
