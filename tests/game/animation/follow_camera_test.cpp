/*
 * Checks how FollowCamera moves the engine's camera after a target: settling, looking ahead, a
 * lowest height, finding the player by tag and resetting. The follower helper attaches the
 * component with or without a target, and the tests then move the player and step the clock. The
 * camera starts at (0, 0, -10) and the player at the origin, which gives a depth offset of -10.
 */
#include <gtest/gtest.h>

#include "game/animation/follow_camera.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::FollowCamera;

namespace {

class FollowingCamera : public ::testing::Test {
 protected:
  FollowingCamera() {
    player = e->createObject("Hero");
    player->transform().setPosition({0, 0, 0});
  }
  FollowCamera& follower(bool withTarget) {
    SceneObject& cam = e.camera().object();
    // The camera is inactive while the component is added, so the target is already set when
    // activation starts it. Otherwise it would start as if it had none.
    cam.setActiveFlagForBuild(false);
    auto* f = cam.addComponent<FollowCamera>();
    if (withTarget) f->target = player;
    cam.setActive(true);
    return *f;
  }
  Vec3 camAt() { return e.camera().object().transform().position(); }
  kestro_test::GameTestEngine e;
  SceneObject* player;
};

}  // namespace

TEST_F(FollowingCamera, SettlesOnATargetThatStopsAndKeepsItsDepthOffset) {
  follower(true);
  e->step();
  player->transform().setPosition({4, 2, 0});
  e->runFor(8);
  EXPECT_NEAR(camAt().x, 4, 0.05);
  EXPECT_NEAR(camAt().y, 2, 0.05);
  EXPECT_NEAR(camAt().z, -10, 0.05);
}

TEST_F(FollowingCamera, LooksAheadOfATargetMovingRight) {
  follower(true).damping = 0.05f;  // a tight follow, so the look-ahead shows
  e->step();
  // The target moves 0.2 units in every frame, 24 in all. A camera that merely followed with
  // damping would trail behind it.
  for (int i = 0; i < 120; ++i) {
    player->transform().setPosition(player->transform().position() + Vec3{0.2f, 0, 0});
    e->step();
  }
  // Far enough ahead of the target, along its way.
  EXPECT_GT(camAt().x, player->transform().position().x);
}

TEST_F(FollowingCamera, NeverGoesBelowItsLowestHeight) {
  follower(true);
  e->step();
  player->transform().setPosition({0, -30, 0});
  // Checked in every frame, because a brief dip below -1 on the way down would not show in the
  // final position.
  for (int i = 0; i < 600; ++i) {
    e->step();
    ASSERT_GE(camAt().y, -1.0f);
  }
  EXPECT_FLOAT_EQ(camAt().y, -1);
}

TEST_F(FollowingCamera, FindsThePlayerByTagAndThenSitsAtItsDepth) {
  follower(false);
  // Runs for a while with no tagged object, so that searches which find nothing come first.
  e->runFor(1);
  player->setTag("Player");
  player->transform().setPosition({3, 3, 0});
  e->runFor(0.6);  // the next search, every half second, finds it
  e->runFor(8);
  EXPECT_NEAR(camAt().x, 3, 0.05);
  EXPECT_NEAR(camAt().z, 0, 0.05);  // no depth offset recorded without a first target
}

TEST_F(FollowingCamera, ResetStopsFollowing) {
  FollowCamera& f = follower(true);
  e->step();
  f.reset();
  EXPECT_EQ(camAt(), (Vec3{0, 0, -10}));
  // The move comes after the reset. A camera still following would drift towards (5, 5) within the
  // second.
  player->transform().setPosition({5, 5, 0});
  e->runFor(1);
  EXPECT_EQ(camAt(), (Vec3{0, 0, -10}));
}
