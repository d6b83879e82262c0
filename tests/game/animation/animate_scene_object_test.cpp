/*
 * Loads a single AnimateSceneObject from scene JSON and checks the movement, scale or rotation it
 * gives its object over simulated time. Each test passes the component's fields to load, runs the
 * clock and compares the transform with values worked out from range and duration. Several tests
 * also look at the stored tween, whose state decides what Play and Pause can do. A transition
 * first makes a half move away from its origin, and the full move that follows is the tween it
 * stores.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/tween/tween_engine.h"
#include "game/animation/animate_scene_object.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::AnimateSceneObject;

namespace {

/// One animated object in a scene of its own, set up from scene data as designers do.
class AnimateSceneObjectTest : public ::testing::Test {
 protected:
  // The fields are pasted into the component's JSON object, so they must be a comma-separated list
  // of members without outer braces or a trailing comma. The returned component belongs to the
  // toy, which the other helpers read.
  AnimateSceneObject& load(const std::string& fields, Vec3 position = {}) {
    const Json scene =
        Json::parse(R"({"objects": [{"name": "Toy", "position": [)" + std::to_string(position.x) +
                    "," + std::to_string(position.y) + "," + std::to_string(position.z) +
                    R"(], "components": [{"type": "AnimateSceneObject", )" + fields + "}]}]}");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(scene, "Toys"));
    toy = e->findObject("Toy");
    return *toy->getComponent<AnimateSceneObject>();
  }
  void runFor(double seconds) { e->runFor(seconds); }
  TweenEngine& tweens() { return *e->service<TweenEngine>(); }
  Vec3 position() { return toy->transform().position(); }

  kestro_test::GameTestEngine e;
  SceneObject* toy = nullptr;
};

TEST_F(AnimateSceneObjectTest, APingPongTransitionSwingsHalfTheRangeEachWayOfItsOrigin) {
  // Half of range 4 takes the toy from x = 1 to 3 in 0.5 s. The full move then covers 4 units in 1
  // s, down to -1, and ping-pong brings it back to 3.
  load(R"("transitionRange": 4, "duration": 1, "ease": "Linear", "repeat": true,
          "infinite": true, "loopType": "PingPong")",
       {1, 0, 0});
  runFor(0.5);
  EXPECT_NEAR(position().x, 3, 0.05) << "first half: origin + range/2 in half the duration";
  runFor(1.0);
  EXPECT_NEAR(position().x, -1, 0.05) << "then the whole range back";
  runFor(1.0);
  EXPECT_NEAR(position().x, 3, 0.05);
}

TEST_F(AnimateSceneObjectTest, InvertedTransitionStartsTowardsTheNegativeSide) {
  load(R"("transitionRange": 2, "duration": 1, "ease": "Linear", "invertedInit": true,
          "transitionOrientation": "Y")");
  // Range 2 gives a half move of 1 unit in 0.5 s. Inversion sends it to -1 first, and the full
  // move then ends at +1.
  runFor(0.5);
  EXPECT_NEAR(position().y, -1, 0.05);
  runFor(1.0);
  EXPECT_NEAR(position().y, 1, 0.05);
}

TEST_F(AnimateSceneObjectTest, WithoutPlayInitTheHalfMovePlaysAndOnlyTheFullMoveWaits) {
  auto& a = load(R"("transitionRange": 2, "duration": 1, "ease": "Linear", "playInit": false)");
  runFor(0.6);
  EXPECT_NEAR(position().x, 1, 0.01);
  // Active but not playing is the state of a tween that was created paused. An inactive one would
  // leave Play nothing to start.
  ASSERT_TRUE(a.tween().isActive());
  EXPECT_FALSE(tweens().isPlaying(a.tween()));
  runFor(1.0);
  EXPECT_NEAR(position().x, 1, 0.01) << "the full move is paused";
  a.Play();
  runFor(0.5);
  // The full move runs from 1 to -1 in 1 s, so halfway through it passes 0.
  EXPECT_NEAR(position().x, 0, 0.05);
}

TEST_F(AnimateSceneObjectTest, PlayBeforeTheFirstHalfHasEndedDoesNothing) {
  auto& a = load(R"("transitionRange": 2, "duration": 1, "ease": "Linear", "playInit": false)");
  runFor(0.2);
  // This call comes 0.2 s into a half move of 0.5 s. It is not remembered: when the full move is
  // created later, it is still paused.
  a.Play();
  EXPECT_FALSE(a.tween().isActive()) << "no stored tween yet";
  runFor(0.4);
  EXPECT_FALSE(tweens().isPlaying(a.tween())) << "the full move is still created paused";
}

TEST_F(AnimateSceneObjectTest, PlayAfterAFinishedOneShotDoesNothing) {
  auto& a = load(R"("typeAnimation": "Scale", "scale": 2, "duration": 0.5)");
  runFor(0.7);
  EXPECT_NEAR(toy->transform().localScale().x, 2, 1e-4);
  EXPECT_FALSE(a.tween().isActive()) << "discarded on completion";
  // Puts the scale back by hand so that a replay would show. It must stay at exactly 1, because no
  // tween is left to write to it.
  toy->transform().setLocalScale({1, 1, 1});
  a.Play();
  runFor(0.7);
  EXPECT_EQ(toy->transform().localScale().x, 1);
}

TEST_F(AnimateSceneObjectTest, PlayOnAPausedOneStartsItFromTheBeginningAndKeepsIt) {
  // Unlike the one-shot that starts by itself, this tween survives its own end. That is why the
  // second Play can rewind it, and the scale is back at 1 without another step.
  auto& a = load(R"("typeAnimation": "Scale", "scale": 2, "duration": 0.5, "delay": 0.25,
                    "playInit": false, "ease": "Linear")");
  runFor(1.0);
  EXPECT_EQ(toy->transform().localScale().x, 1);
  a.Play();
  runFor(0.25);
  EXPECT_NEAR(toy->transform().localScale().x, 1, 0.05) << "the delay comes first";
  runFor(0.5);
  EXPECT_NEAR(toy->transform().localScale().x, 2, 1e-4);
  EXPECT_TRUE(a.tween().isActive()) << "kept after completing";
  a.Play();
  EXPECT_NEAR(toy->transform().localScale().x, 1, 1e-4) << "back to the start";
}

TEST_F(AnimateSceneObjectTest, PauseHoldsTheTweenWhereItIs) {
  auto& a = load(R"("typeAnimation": "Scale", "scale": 2, "duration": 1, "ease": "Linear")");
  runFor(0.5);
  a.Pause();
  // The held value is read after pausing rather than assumed to be 1.5, so the exact comparison
  // does not depend on which frame the pause fell in.
  const float held = toy->transform().localScale().x;
  runFor(1.0);
  EXPECT_EQ(toy->transform().localScale().x, held);
}

// One rotation case: the direction flag, the toy's z position and the z angle expected at the end.
// Angles are signed, so a turn below zero is expected as -20, not 340.
struct Turn {
  bool invertedInit;
  float z;
  float expected;
};

class AnimateSceneObjectRotation : public AnimateSceneObjectTest,
                                   public ::testing::WithParamInterface<Turn> {};

// The toy's z position, not its starting angle, is the base of the turn. With z = 10 and range 30
// it ends at 40, or at 10 - 30 = -20 when inverted.
TEST_P(AnimateSceneObjectRotation, TurnsToThePositionZPlusTheSignedRange) {
  const Turn& t = GetParam();
  load(std::string(R"("typeAnimation": "Rotation", "rotationRange": 30, "duration": 0.5,
                      "invertedInit": )") +
           (t.invertedInit ? "true" : "false"),
       {0, 0, t.z});
  runFor(1.0);
  EXPECT_NEAR(toy->transform().eulerAngles().z, t.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AnimateSceneObjectRotation,
                         ::testing::Values(Turn{false, 0, 30}, Turn{true, 0, -30},
                                           Turn{false, 10, 40}, Turn{true, 10, -20}));

TEST_F(AnimateSceneObjectTest, TheStoredTweenCarriesTheGeneralIdAndItsLoops) {
  auto& a = load(R"("typeAnimation": "Scale", "duration": 0.2, "repeat": true, "loops": 3,
                    "loopType": "PingPong", "ease": "Linear")");
  // The tween has to exist before it can be found by id. The returned 1 is the number of tweens
  // paused.
  e->step();
  EXPECT_EQ(tweens().pauseById("general_Toy"), 1);
  EXPECT_FALSE(tweens().isPlaying(a.tween()));
  tweens().play(a.tween());
  // Three passes of 0.2 s take 0.6 s. Ping-pong goes 1 to 1.5, back to 1 and again to 1.5, so an
  // odd number of passes ends at the target.
  runFor(0.65);
  EXPECT_NEAR(toy->transform().localScale().x, 1.5, 1e-4) << "three passes end at the target";
  EXPECT_FALSE(a.tween().isActive());
}

}  // namespace
