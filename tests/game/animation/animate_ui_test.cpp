/*
 * Exercises AnimateUI on a badge that rests at (200, 150) under a canvas: entrances from a screen
 * edge, scaling, rotation and a mirrored back-and-forth transition. The load helper builds the
 * scene around the fields a test supplies, and the test then advances simulated time and reads the
 * badge's transform. Distances to the edges come from the engine's screen size, so they hold at
 * any resolution. The tests also cover when an animation may start again, either through play or
 * when its object is re-enabled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/tween/tween_engine.h"
#include "game/animation/animate_ui.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::AnimateUI;

namespace {

/// One animated element under a screen-space canvas, in a scene of its own.
class AnimateUITest : public ::testing::Test {
 protected:
  // Both anchors sit on the canvas's bottom-left corner, so the anchored position (200, 150) is
  // also the position the tests expect on screen.
  AnimateUI& load(const std::string& fields) {
    const Json scene = Json::parse(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"}], "children": [{"name": "Badge", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
         "anchoredPosition": [200, 150], "sizeDelta": [120, 120]},
        {"type": "UiImage"}, {"type": "AnimateUI", )" +
                                   fields + "}]}]}]}");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(scene, "Badges"));
    badge = e->findByPath("Canvas/Badge");
    return *badge->getComponent<AnimateUI>();
  }
  Vec3 position() { return badge->transform().position(); }

  kestro_test::GameTestEngine e;
  SceneObject* badge = nullptr;
};

TEST_F(AnimateUITest, AnEntranceIsCreatedPausedAtTheEdgeUnlessItPlaysAtOnce) {
  auto& a = load(R"("entranceDirection": "Top", "duration": 0.5)");
  // Twice the entrance's duration passes with no movement, which separates a paused tween from a
  // slow one.
  e->runFor(1.0);
  const float h = static_cast<float>(e->screen().height());
  EXPECT_NEAR(position().y, 150 + h, 1e-3) << "playInit is off by default";
  a.play();
  e->runFor(0.6);
  EXPECT_NEAR(position().x, 200, 1e-3);
  EXPECT_NEAR(position().y, 150, 1e-3);
}

TEST_F(AnimateUITest, AnOutEntranceReplayedOnReEnablingStartsOneScreenFurtherOut) {
  auto& a = load(R"("entranceDirection": "Right", "entranceOrientation": "Out",
                    "duration": 0.5, "playInit": true)");
  const float w = static_cast<float>(e->screen().width());
  e->runFor(0.7);
  EXPECT_NEAR(position().x, 200 + w, 1e-3);
  EXPECT_TRUE(a.willRunAgain());
  badge->setActive(false);
  badge->setActive(true);
  e->runFor(0.7);
  // The second run starts from where the first one ended. One screen width out becomes two: 200 +
  // w, then 200 + 2w.
  EXPECT_NEAR(position().x, 200 + 2 * w, 1e-3);
  EXPECT_NEAR(position().y, 150, 1e-3);
}

TEST_F(AnimateUITest, ARepeatingAnimationNeverRunsAgainOnEnabling) {
  auto& a = load(R"("typeAnimation": "Scale", "duration": 0.2, "repeat": true, "loops": 2,
                    "playInit": true)");
  // Two loops of 0.2 s are over after 0.4 s, so at 0.6 s the animation has ended and its tween is
  // gone.
  e->runFor(0.6);
  EXPECT_FALSE(a.willRunAgain());
  EXPECT_FALSE(a.tween().isActive());
}

TEST_F(AnimateUITest, RotationIgnoresInvertedInit) {
  // With the inverted flag set the badge still turns to +30, where AnimateSceneObject would turn
  // to -30.
  load(R"("typeAnimation": "Rotation", "rotationRange": 30, "invertedInit": true,
          "duration": 0.3, "playInit": true)");
  e->runFor(0.5);
  EXPECT_NEAR(badge->transform().eulerAngles().z, 30, 1e-3);
}

TEST_F(AnimateUITest, TheBackEffectMirrorsTheElementAtEveryTurnOfAnXTransition) {
  // The half move goes from 200 to 250 in 0.25 s. Each full pass then covers 100 px in 0.5 s, so
  // the badge turns at 0.25, 0.75 and 1.25 s.
  load(R"("typeAnimation": "Transition", "transitionRange": 100, "duration": 0.5,
          "ease": "Linear", "repeat": true, "infinite": true, "loopType": "PingPong",
          "transitionBackEffect": true, "playInit": true)");
  auto mirrored = [&] { return badge->transform().localEulerAngles().y; };
  e->runFor(0.2);
  EXPECT_EQ(mirrored(), 0) << "the first half move faces forward";
  // At 0.3 s it is 0.05 s into the way back. At 200 px a second that is 10 px, so x is about 240;
  // the same sum after the next turn gives 160.
  e->runFor(0.1);
  EXPECT_EQ(mirrored(), 180) << "turned at the end of the first half";
  EXPECT_NEAR(position().x, 240, 3) << "on its way back from origin + 50";
  e->runFor(0.5);
  EXPECT_EQ(mirrored(), 0);
  EXPECT_NEAR(position().x, 160, 3) << "on its way back from origin - 50";
  e->runFor(0.5);
  EXPECT_EQ(mirrored(), 180);
}

TEST_F(AnimateUITest, TheStoredTweenCarriesTheGeneralUiId) {
  auto& a = load(R"("typeAnimation": "Scale", "duration": 1, "playInit": true)");
  e->step();
  EXPECT_EQ(e->service<TweenEngine>()->pauseById("general_ui_Badge"), 1);
  EXPECT_FALSE(e->service<TweenEngine>()->isPlaying(a.tween()));
  // Stopping keeps the tween, so the play that follows has something to start.
  a.stop();
  a.play();
  EXPECT_TRUE(e->service<TweenEngine>()->isPlaying(a.tween()));
}

}  // namespace
