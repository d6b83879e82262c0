/*
 * Checks the screen fades and the scene changes that hide behind them. Local fades are started by
 * hand and watched through their alpha, callbacks and active flag. The ChangeScene tests go
 * further: the changer makes its own copy of a fade template, covers the screen, loads the scene
 * and uncovers again. Handles to that copy turn false once it is destroyed, which is how the tests
 * see that a fade has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/app/change_scene.h"
#include "game/app/fade_local_transition.h"
#include "game/app/fade_transition.h"
#include "tests/game/app/scene_flow_fixture.h"

namespace game {
namespace {

using kestro_test::SceneFlowTest;

class FadeTest : public SceneFlowTest {
 protected:
  FadeTransition* localFade() {
    start(R"({"objects": [{"name": "Fade", "components": [
        {"type": "FadeTransition", "isLocal": true}]}]})");
    // One step lets the component start up, after which a local fade has hidden its own object and
    // waits for BeginFade.
    e->step();
    return e->findByPath("Fade")->getComponent<FadeTransition>();
  }
};

TEST_F(FadeTest, AFadeAtSpeedPointEightCoversInAboutOnePointTwoFourSeconds) {
  FadeTransition* fade = localFade();
  ASSERT_TRUE(fade->BeginFade());
  // From 0.01 at 0.8 a second, one GUI pass a frame: (1 - 0.01) / 0.8 = 1.2375 s, so full
  // cover comes in the 75th frame (1.25 s), not earlier.
  const int frames = framesUntil([&] { return fade->alpha() == 1.0f; });
  EXPECT_EQ(frames, 75);
}

TEST_F(FadeTest, ALocalFadeCoversWaitsForForceFadeInThenHidesAndCanBeginAgain) {
  FadeTransition* fade = localFade();
  EXPECT_FALSE(fade->object().activeSelf());
  int covered = 0;
  int uncovered = 0;
  // A null owner ties the callback to no object, so it is called without any owner's lifetime
  // being checked.
  fade->onFadeOut(FadeTransition::FadeOutCallback(nullptr, [&] { ++covered; }));
  fade->onFadeComplete(FadeTransition::FadeOutCallback(nullptr, [&] { ++uncovered; }));
  ASSERT_TRUE(fade->BeginFade());
  EXPECT_TRUE(fade->object().activeSelf());
  // A second BeginFade during a running fade is refused with false and must not restart it.
  EXPECT_FALSE(fade->BeginFade());
  framesUntil([&] { return covered > 0; });
  // Two further seconds show that a local fade stays covered until forceFadeIn is called, and that
  // the covered callback is not repeated.
  e->runFrames(120);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(fade->alpha(), 1.0f);
  fade->forceFadeIn();
  framesUntil([&] { return uncovered > 0; });
  EXPECT_EQ(uncovered, 1);
  EXPECT_FALSE(fade->object().activeSelf());
  EXPECT_TRUE(fade->BeginFade());
}

// Unlike FadeTransition in local mode, this one needs no forceFadeIn: it covers, reports, uncovers
// and reports again. It counts as complete before its first fade as well.
TEST_F(FadeTest, ALocalTransitionReversesByItselfAndReportsWhenComplete) {
  start(R"({"objects": [{"name": "Fade", "components": [{"type": "FadeLocalTransition"}]}]})");
  auto* fade = e->findByPath("Fade")->getComponent<FadeLocalTransition>();
  e->step();
  EXPECT_TRUE(fade->isComplete());
  std::vector<std::string> calls;
  fade->onFadeOut(FadeLocalTransition::FadeOutCallback(nullptr, [&] { calls.push_back("out"); }));
  fade->onFadeComplete(
      FadeLocalTransition::FadeOutCallback(nullptr, [&] { calls.push_back("complete"); }));
  ASSERT_TRUE(fade->BeginFade());
  EXPECT_FALSE(fade->isComplete());
  framesUntil([&] { return fade->isComplete(); });
  EXPECT_EQ(calls, (std::vector<std::string>{"out", "complete"}));
  EXPECT_FALSE(fade->object().activeSelf());
}

TEST_F(FadeTest, ACallbackWhoseOwnerIsDestroyedIsNotCalled) {
  FadeTransition* fade = localFade();
  engine::SceneObject* owner = e->createObject("Owner");
  int calls = 0;
  fade->onFadeOut(FadeTransition::FadeOutCallback(owner, [&] { ++calls; }));
  e->destroy(*owner);
  fade->BeginFade();
  // A hundred frames are more than the 75 needed for full cover, so the moment of the callback has
  // surely passed.
  e->runFrames(100);
  EXPECT_EQ(fade->alpha(), 1.0f);
  EXPECT_EQ(calls, 0);
}

class ChangeSceneTest : public SceneFlowTest {
 protected:
  ChangeScene* changer() { return e->findByPath("Changer")->getComponent<ChangeScene>(); }
};

TEST_F(ChangeSceneTest, AClickLoadsTheSceneAndRaisesBeforeChangeFirst) {
  start(R"({"objects": [{"name": "Changer", "components": [
      {"type": "ChangeScene", "sceneName": "MgA"}]}]})");
  e->step();
  std::vector<std::string> seen;
  // The listener records the scene name at the moment of the event, which proves that beforeChange
  // is raised while the old scene is still current.
  changer()->beforeChange.addListener(nullptr, [&] { seen.push_back("before in " + scene()); });
  auto* button = e->findByPath("Changer")->getComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << "runOnClick adds a button";
  button->click();
  e->step();
  EXPECT_EQ(seen, std::vector<std::string>{"before in Test"});
  EXPECT_EQ(scene(), "MgA");
}

TEST_F(ChangeSceneTest, AFadedChangeLoadsAtFullCoverThenUncoversAndTheFadeIsGone) {
  start(R"({"objects": [
      {"name": "Fade", "components": [{"type": "FadeTransition"}]},
      {"name": "Changer", "components": [
        {"type": "ChangeScene", "sceneName": "MgA", "hasFadeTransition": true, "fade": "Fade"}]}]})");
  e->step();
  EXPECT_FALSE(e->findByPath("Fade")->activeSelf()) << "the template stays hidden";
  // After start-up the changer's fade field refers to its own copy and no longer to the template
  // named in the scene. The handle is kept because the changer itself goes away with the old
  // scene.
  engine::Handle<FadeTransition> copy = changer()->fade;
  ASSERT_TRUE(copy);
  EXPECT_NE(&copy->object(), e->findByPath("Fade"));
  EXPECT_FALSE(copy->object().activeSelf());

  changer()->load();
  EXPECT_TRUE(copy->object().activeSelf());
  int frames = 0;
  while (copy->alpha() < 1.0f && frames < 200) {
    // Until the cover is complete the old scene must remain, or the player would see the switch.
    // The limit of 200 frames keeps a stuck fade from looping forever.
    EXPECT_EQ(scene(), "Test");
    e->step();
    ++frames;
  }
  e->step();  // the frame whose step sees full cover asks for the load
  EXPECT_EQ(scene(), "MgA");
  ASSERT_TRUE(copy) << "the fade persists across the load";
  framesUntil([&] { return !copy; });
  EXPECT_FALSE(copy);
  EXPECT_EQ(scene(), "MgA");
}

// No scene called Nowhere can be loaded, so the changer must log the refusal and uncover the old
// scene. The used copy is then destroyed, and the next load needs a fresh one.
TEST_F(ChangeSceneTest, ARefusedLoadBehindAFadeUncoversTheSceneAgainAndTheNextClickFadesAnew) {
  start(R"({"objects": [
      {"name": "Fade", "components": [{"type": "FadeTransition"}]},
      {"name": "Changer", "components": [
        {"type": "ChangeScene", "sceneName": "Nowhere", "hasFadeTransition": true, "fade": "Fade"}]}]})");
  e->step();
  engine::Handle<FadeTransition> copy = changer()->fade;
  changer()->load();
  framesUntil([&] { return !copy; });
  EXPECT_FALSE(copy) << "the fade uncovered and went away";
  EXPECT_EQ(scene(), "Test");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "uncovering the scene again"));

  changer()->sceneName = "MgB";
  changer()->load();
  ASSERT_TRUE(changer()->fade);
  EXPECT_TRUE(changer()->fade->isActive());
  framesUntil([&] { return scene() == "MgB"; });
  EXPECT_EQ(scene(), "MgB");
}

TEST_F(ChangeSceneTest, AFadedChangeWithoutAFadeLogsAndLoadsWithoutOne) {
  start(R"({"objects": [{"name": "Changer", "components": [
      {"type": "ChangeScene", "sceneName": "MgA", "hasFadeTransition": true}]}]})");
  e->step();
  // The missing fade is already reported after the first step, before any load is requested.
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error,
                                  "Add FadeTransition obj, or unselect hasFadeTransition"));
  changer()->load();
  e->step();
  EXPECT_EQ(scene(), "MgA");
}

}  // namespace
}  // namespace game
