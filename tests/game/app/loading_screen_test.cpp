/*
 * Checks the overlay that covers a scene change: its timing, its gradient, and what happens when a
 * load is refused, a sequence is stopped or a second loading screen arrives. LoadingScreenTest
 * starts a scene from JSON on the first call to screen(), and the tests then count frames of 1/60
 * s against the times in that JSON. The same screen object lives on through the scene changes, so
 * a reference to it stays good for the whole test. The last two tests need no loading screen and
 * check the minigame base on the plain fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/platform/window.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "game/app/game_loading_screen.h"
#include "game/app/global_back_button.h"
#include "game/app/minigame_base_controller.h"
#include "tests/game/app/scene_flow_fixture.h"

namespace game {
namespace {

using kestro_test::SceneFlowTest;

// The loading screen of the tests: opening 0.5 s, pause 1 s, closing 0.5 s, a gradient of
// red, green and blue over the whole screen under the overlay.
constexpr const char* kLoadingScreen = R"({"name": "GameLoadingScreen",
  "components": [{"type": "Canvas"}, {"type": "GameLoadingScreen",
    "LoadingScreen": "GameLoadingScreen/Overlay", "progressBar": "GameLoadingScreen/Overlay/Bar",
    "Fade": "GameLoadingScreen/Overlay/Fade", "On": "#000000FF", "Off": "#00000000",
    "startTime": 0.5, "pauseTime": 1, "endTime": 0.5, "barProgressBounceTime": 0.25,
    "backgroundColors": ["#FF0000", "#00FF00", "#0000FF"]}],
  "children": [{"name": "Overlay", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
    "children": [
      {"name": "Background", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "UiImage"}]},
      {"name": "Fade", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "UiImage"}]},
      {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [40, 10]}]}]}]})";

class LoadingScreenTest : public SceneFlowTest {
 protected:
  // The menu scene holds a loading screen of its own, so each load of it while one is already
  // running brings a duplicate that has to give way.
  LoadingScreenTest() {
    writeScene("Menu", std::string(R"({"objects": [{"name": "Menu"}, )") + kLoadingScreen + "]}");
  }
  /// Starts in a scene holding the loading screen and runs its first frame.
  GameLoadingScreen& screen() {
    // Starts the scene once per test; later calls only return the running instance. A test that
    // must run without a loading screen therefore never calls this.
    if (!started_) {
      start(std::string(R"({"objects": [)") + kLoadingScreen + "]}", "Menu", 1);
      e->step();
      started_ = true;
    }
    return *GameLoadingScreen::instance();
  }
  bool overlayShown() { return e->findByPath("GameLoadingScreen/Overlay")->activeSelf(); }

  bool started_ = false;
};

TEST_F(LoadingScreenTest, AMinigameLoadsHalfASecondAfterTheTapAndTheOverlayGoesTwoSecondsAfter) {
  GameLoadingScreen& s = screen();
  s.doTransitionToMg("MgA");
  s.doTransitionToMg("MgB");  // a second tap while the first runs is ignored
  EXPECT_TRUE(overlayShown());
  // startTime is 0.5 s, which is 30 frames: after 29 the old scene must still be there, and the
  // next frame loads the new one.
  e->runFrames(29);
  EXPECT_EQ(scene(), "Menu");
  e->step();  // 0.5 s after the tap
  EXPECT_EQ(scene(), "MgA");
  // The whole transition takes 0.5 + 1 + 0.5 = 2 s, or 120 frames. The 30 frames so far and these
  // 89 make 119, one short of the end.
  e->runFrames(89);
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(s.onTransition());
  e->step();  // 2 s after the tap
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(s.onTransition());
  EXPECT_EQ(scene(), "MgA");
}

TEST_F(LoadingScreenTest, BackToTheMenuLooksAtTheLoadEveryHalfSecondThenPausesAndCloses) {
  GameLoadingScreen& s = screen();
  // Leaves the scene in which the loading screen was created; s is still used afterwards, because
  // the screen outlives that scene.
  ASSERT_TRUE(e->sceneManager().loadSceneNow("MgA"));
  s.doTransitionToMain();
  // Opening 0.5 s; the background load is not done at its first look (0.5 s), done at the
  // next (1.0 s); then pause 1 s and close 0.5 s: the overlay goes 2.5 s after the press.
  e->runFrames(149);
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(scene(), "Menu");
  e->step();
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(s.onTransition());
}

TEST_F(LoadingScreenTest, TheBackgroundIsAGradientFromTheFirstColourAtTheBottomToTheLastAtTheTop) {
  // Called only to start the scene. The overlay is then switched on by hand, so the picture shows
  // the gradient without a transition running.
  screen();
  e->findByPath("GameLoadingScreen/Overlay")->setActive(true);
  e->step();
  const engine::Image frame = e->service<engine::RenderService>()->readFrame();
  ASSERT_FALSE(frame.empty());
  const int x = frame.width / 2;
  // Row 0 is the top of the picture, so the first colour, red, is looked for in the last row and
  // blue in row 0.
  const engine::Rgba8 bottom = frame.at(x, frame.height - 1);
  const engine::Rgba8 middle = frame.at(x, frame.height / 2);
  const engine::Rgba8 top = frame.at(x, 0);
  EXPECT_GT(bottom.r, 200);
  EXPECT_LT(bottom.b, 40);
  EXPECT_GT(middle.g, 200);
  EXPECT_LT(middle.r, 40);
  EXPECT_LT(middle.b, 40);
  EXPECT_GT(top.b, 200);
  EXPECT_LT(top.r, 40);
  // Between two colours the rows blend.
  const engine::Rgba8 quarter = frame.at(x, frame.height * 3 / 4 - 4);
  // Three quarters of the way down lies halfway between the green middle and the red bottom, so
  // both colours are well present there; 30 is a loose lower limit.
  EXPECT_GT(quarter.r, 30);
  EXPECT_GT(quarter.g, 30);
}

TEST_F(LoadingScreenTest, ASecondLoadingScreenDestroysItselfAndLeavesTheRunningTransitionAlone) {
  GameLoadingScreen& s = screen();
  s.doTransitionToMain();  // the menu scene brings a second loading screen
  // One second covers the opening and the second look at the load, at which the menu has arrived.
  // Another 1.5 s of pause and closing remain, so the transition must still be running below.
  e->runFrames(60);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(GameLoadingScreen::instance(), &s);
  int screens = 0;
  e->forEachRoot([&](engine::SceneObject& r) {
    // A destroyed object can still be among the roots until it is removed, so doomed ones are left
    // out of the count.
    if (r.name() == "GameLoadingScreen" && !r.isDoomed()) ++screens;
  });
  EXPECT_EQ(screens, 1);
  EXPECT_TRUE(s.onTransition());
  framesUntil([&] { return !s.onTransition(); });
  EXPECT_FALSE(overlayShown());
}

TEST_F(LoadingScreenTest, ARefusedMinigameStillClosesTheOverlayAndTheNextTapIsTaken) {
  GameLoadingScreen& s = screen();
  s.doTransitionToMg("MgNowhere");
  // The refused load does not cut the sequence short or leave it hanging: it runs to its end, and
  // only then is the next tap sent.
  framesUntil([&] { return !s.onTransition(); });
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "\"MgNowhere\" is not in the build"));
  s.doTransitionToMg("MgB");
  framesUntil([&] { return scene() == "MgB"; }, 60);
  EXPECT_EQ(scene(), "MgB");
}

TEST_F(LoadingScreenTest, ATransitionWhoseSequenceEndsEarlyStillClosesWithALogLine) {
  GameLoadingScreen& s = screen();
  s.doTransitionToMg("MgA");
  e->runFrames(10);
  // Ten frames in, the sequence is stopped before its midpoint at frame 30, so it cannot reach its
  // own closing step. The screen has to notice this within one frame, or the overlay would cover
  // the app and block later transitions.
  s.stopRoutines("GlobalTransition");
  e->step();
  EXPECT_FALSE(s.onTransition());
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "closed early"));
  s.doSimpleTransition();
  EXPECT_TRUE(s.onTransition());
}

TEST_F(LoadingScreenTest, TheSimpleTransitionCallsBackAtItsMidpointButNeverIntoADestroyedOwner) {
  GameLoadingScreen& s = screen();
  engine::SceneObject* icon = e->createObject("Icon");
  int calls = 0;
  // The handler is bound to the icon as its owner, and the callback may run only while that object
  // exists.
  s.setOnCompleteFade(GameLoadingScreen::EventHandler(icon, [&] { ++calls; }));
  s.doSimpleTransition();
  e->runFrames(29);
  EXPECT_EQ(calls, 0);
  e->step();  // 0.5 s: the midpoint
  EXPECT_EQ(calls, 1);
  // The first transition must be over before the next is asked for, since a request during a
  // running one can be ignored.
  framesUntil([&] { return !s.onTransition(); });
  e->destroy(*icon);
  e->step();
  s.doSimpleTransition();
  // Runs past the midpoint at frame 30, where the callback would have come if its owner still
  // existed.
  e->runFrames(40);
  EXPECT_EQ(calls, 1);
}

TEST_F(LoadingScreenTest, TheBackButtonGoesBackThroughTheLoadingScreen) {
  GameLoadingScreen& s = screen();
  engine::SceneObject* button = e->createObject("Back");
  button->addComponent<GlobalBackButton>()->BackToMainMenu();
  EXPECT_TRUE(s.onTransition());
  EXPECT_TRUE(overlayShown());
}

TEST_F(LoadingScreenTest, TheBackButtonWithoutALoadingScreenGoesToTheMenuDirectly) {
  // Here the button finds no loading screen, so it has to load the menu itself and log a warning.
  // The canvas starts on the layer "Default" to show that the button moves it to "UI".
  start(
      R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "sortingLayerName": "Default"}],
      "children": [{"name": "Back", "components": [{"type": "GlobalBackButton"}]}]}]})",
      "MgA");
  e->step();
  EXPECT_EQ(e->findByPath("Canvas")->getComponent<engine::Canvas>()->sortingLayerName, "UI");
  e->findByPath("Canvas/Back")->getComponent<GlobalBackButton>()->BackToMainMenu();
  e->step();
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Warning, "no \"GameLoadingScreen\""));
}

// Builds the event that SDL sends for the back button of an Android device. The braces zero the
// other fields.
SDL_Event backKeyDown() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  return e;
}

TEST_F(LoadingScreenTest, TheDevicesBackKeyPressesTheBackButtonWhileItIsShown) {
  GameLoadingScreen& s = screen();
  engine::SceneObject* button = e->createObject("Back");
  button->addComponent<GlobalBackButton>();
  e->step();
  button->setActive(false);
  auto& window = *e->service<engine::Window>();
  // The event waits in the window's queue until the next step reads it, so each press needs a step
  // before its effect can be checked.
  window.pushEvent(backKeyDown());
  e->step();
  EXPECT_FALSE(s.onTransition());  // a hidden button does not answer

  button->setActive(true);
  window.pushEvent(backKeyDown());
  e->step();
  EXPECT_TRUE(s.onTransition());
  EXPECT_TRUE(overlayShown());
}

/// A minigame on the base: records what its Init saw.
class ProbeMinigame : public MinigameBaseController {
 public:
  int inits = 0;
  bool sawSource = false;
  bool sawStarted = false;
  void Init() override {
    ++inits;
    sawSource = audioSource.get() != nullptr;
    // The flag is copied inside Init, because the test asks whether the base had set it before the
    // call and not merely afterwards.
    sawStarted = startFunctionRun;
  }
  void Restart() override {}
  void Exit() override {}
  engine::AudioSource* source() { return audioSource.get(); }
};

TEST_F(SceneFlowTest, AMinigameBaseCallsInitOnceOnItsFirstFrameAfterTakingItsAudioSource) {
  engine::SceneObject* o = e->createObject("Minigame");
  o->addComponent<engine::AudioSource>()->playOnAwake = false;
  auto* game = o->addComponent<ProbeMinigame>();
  EXPECT_EQ(game->inits, 0);
  // Three frames rather than one, so that a second call to Init on a later frame would show in the
  // count.
  e->runFrames(3);
  EXPECT_EQ(game->inits, 1);
  EXPECT_TRUE(game->sawSource);
  EXPECT_TRUE(game->sawStarted);
}

TEST_F(SceneFlowTest, PlayAudioClipPlaysTheClipFromItsStartAndReturnsItsLength) {
  engine::SceneObject* o = e->createObject("Minigame");
  auto* source = o->addComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* game = o->addComponent<ProbeMinigame>();
  e->step();
  // 3000 samples at 1000 per second on one channel last 3 s, and the 2500 of the second clip last
  // 2.5 s, the length expected back.
  auto first = engine::AudioClip::fromSamples("first", 1000, 1, std::vector<float>(3000, 0.1f));
  auto second = engine::AudioClip::fromSamples("second", 1000, 1, std::vector<float>(2500, 0.1f));
  game->playAudioClip({"first", first});
  // Half a second into the first clip the source's time is no longer 0, so the 0 found after the
  // second call shows that playback was rewound. No frame may run between that call and the
  // checks.
  e->runFrames(30);
  EXPECT_FLOAT_EQ(game->playAudioClip({"second", second}), 2.5f);
  EXPECT_EQ(source->clip.asset, second);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.0, 1e-9);
}

}  // namespace
}  // namespace game
