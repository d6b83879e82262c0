/*
 * Tests how SDL events reach the engine through the window: resizing, quitting, moving between
 * foreground and background, the back key and the first tap. Only the Window fixture needs a real
 * display; the other tests install a window object by size alone and hand it made-up events with
 * pushEvent. Events take effect when the engine steps, so each test pushes, steps and then checks.
 * In the background a step still reads events but plays no frame, which the frame count and the
 * clock make visible.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/app_config.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/platform/app_lifecycle_events.h"
#include "engine/platform/back_key.h"
#include "engine/platform/first_tap.h"
#include "tests/support/display.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

class Window : public testing::Test {
 protected:
  void SetUp() override {
    KESTRO_SKIP_WINDOW_TEST_IF(!std::getenv("DISPLAY"), "no DISPLAY; run under xvfb-run -a");
  }
};

TEST_F(Window, AResizeChangesTheScreenSizeAndClosingQuits) {
  kestro_test::TestEngine e;
  // Written with engine:: because plain Window means the test fixture here. Qualified lookup finds
  // the class declared directly in engine before the one in the unnamed namespace.
  engine::Window& window =
      installWindow(*e, {.window = true, .width = 160, .height = 120, .title = "test"});
  ASSERT_TRUE(window.hasWindow());
  EXPECT_EQ(e->screen().width(), 160);
  SDL_SetWindowSize(window.sdlWindow(), 200, 100);
  // The window system may apply the new size some time after the call, so this steps until it
  // shows, giving up after 50 tries of at least 10 ms, about half a second.
  for (int i = 0; i < 50 && e->screen().width() != 200; ++i) {
    SDL_Delay(10);
    e->step();
  }
  EXPECT_EQ(e->screen().width(), 200);
  EXPECT_EQ(e->screen().height(), 100);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL copies the event into its own queue, so this one takes the path of a real close request,
  // unlike the tests below that hand events to the window.
  SDL_PushEvent(&quit);
  e->step();
  EXPECT_TRUE(e->quitRequested());
}

TEST(WindowEvents, AQuitEventAsksTheEngineToQuitHeadlessToo) {
  kestro_test::TestEngine e;
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  std::vector<Uint32> seen;
  // The listener records each type it is given, so the check below shows that the quit event
  // reaches subscribers too and is not swallowed by the quit handling.
  window.sdlEvents().subscribe(nullptr, [&](const SDL_Event& ev) { seen.push_back(ev.type); });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window.pushEvent(quit);
  e->step();
  EXPECT_TRUE(e->quitRequested());
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_QUIT}));
  EXPECT_EQ(window.frameEvents().size(), 1u);
  e->step();
  // The events belong to one step: a step that brings none leaves the list empty, and the earlier
  // quit is not seen again.
  EXPECT_TRUE(window.frameEvents().empty());
}

SDL_Event windowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  return e;
}

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// One frame's worth of events and whether the app must be in the background after it.
// unfocusedCounts becomes the backgroundWhenUnfocused setting.
struct LifecycleCase {
  const char* name;
  std::vector<SDL_Event> events;
  bool unfocusedCounts;
  bool background;
};

class WindowLifecycle : public testing::TestWithParam<LifecycleCase> {};

TEST_P(WindowLifecycle, FollowsTheAppAndWindowEventsOfAFrame) {
  kestro_test::TestEngine e;
  e->config().applyOverride(std::string("backgroundWhenUnfocused=") +
                            (GetParam().unfocusedCounts ? "true" : "false"));
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  // Plays one frame in the foreground first, so the events act on an app that is already running.
  e->step();
  for (const SDL_Event& ev : GetParam().events) window.pushEvent(ev);
  e->step();
  EXPECT_EQ(e->lifecycle().inBackground(), GetParam().background);
}

// Minimised and hidden are separate states: a restore undoes the first but not the second, so a
// hidden window stays in the background after it. The two focus cases send the same event and
// differ only in the setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowLifecycle,
    testing::Values(
        LifecycleCase{"Minimised", {windowEvent(SDL_WINDOWEVENT_MINIMIZED)}, false, true},
        LifecycleCase{
            "MinimisedThenRestored",
            {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
            false,
            false},
        LifecycleCase{"HiddenAndRestoredIsStillHidden",
                      {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      false,
                      true},
        LifecycleCase{"PhoneSendsItAway", {appEvent(SDL_APP_WILLENTERBACKGROUND)}, false, true},
        LifecycleCase{"PhoneBringsItBack",
                      {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
                      false,
                      false},
        LifecycleCase{
            "UnfocusedPlaysOnByDefault", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, false, false},
        LifecycleCase{"UnfocusedPausesWhenTheSettingAsks",
                      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                      true,
                      true}),
    [](const testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

TEST(WindowEvents, AWindowHiddenAndShownInOneFrameNeverLeavesTheForeground) {
  kestro_test::TestEngine e;
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  int changes = 0;
  e->lifecycle().changed().subscribe(nullptr, [&](AppState) { ++changes; });
  window.pushEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
  window.pushEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
  e->step();
  EXPECT_EQ(changes, 0);
  // The step was played as a normal frame, so the app did not pause even for that one.
  EXPECT_EQ(e->time().frameCount(), 1u);
}

// The browser tells of one change twice: the page's own handler at once (reportPageVisible),
// and SDL's window hidden and shown, read in a frame that comes while the page is hidden
// (a headless browser still plays frames) or only once it is shown again (a phone's does not).
TEST(WindowEvents, APageHiddenAndShownMovesTheAppOnceEachWayWhateverSdlSays) {
  for (const bool framesWhileHidden : {true, false}) {
    SCOPED_TRACE(framesWhileHidden ? "frames while hidden" : "no frames while hidden");
    kestro_test::TestEngine e;
    engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
    std::vector<AppState> changes;
    e->lifecycle().changed().subscribe(nullptr, [&](AppState s) { changes.push_back(s); });
    // The page's report comes before SDL's event in both directions, so the app has already moved
    // when SDL tells of the same change.
    reportPageVisible(*e, false);
    window.pushEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    if (framesWhileHidden) {
      e->step();
      EXPECT_TRUE(e->lifecycle().inBackground());
    }
    reportPageVisible(*e, true);
    // Without frames while hidden, this step reads both SDL events together, after the page is
    // visible again; the old hidden event must not send the app back.
    window.pushEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    e->step();
    // Comparing the whole list catches a repeated change as well as a missing one.
    EXPECT_EQ(changes, (std::vector{AppState::Background, AppState::Foreground}));
    e->step();
    EXPECT_EQ(e->lifecycle().state(), AppState::Foreground);
  }
}

TEST(WindowEvents, TheBackKeyIsOnePressPerKeyDownNotPerRepeat) {
  kestro_test::TestEngine e;
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  int presses = 0;
  installBackKey(*e).pressed().subscribe(nullptr, [&] { ++presses; });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  window.pushEvent(key);
  // SDL marks the key-downs it generates while a key is held with a non-zero repeat, so this is
  // still the same press.
  key.key.repeat = 1;
  window.pushEvent(key);
  key.key.repeat = 0;
  // Repeat is cleared again so that Escape counts as a fresh press; it must be left out because of
  // its key and not as a repeat.
  key.key.keysym.sym = SDLK_ESCAPE;
  window.pushEvent(key);
  e->step();
  EXPECT_EQ(presses, 1);
}

TEST(WindowEvents, TheSystemEndingTheAppAsksTheEngineToQuit) {
  kestro_test::TestEngine e;
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  window.pushEvent(appEvent(SDL_APP_TERMINATING));
  e->step();
  EXPECT_TRUE(e->quitRequested());
}

TEST(WindowEvents, ARestoreReadInAPauseStepBringsTheAppBackForTheNextFrame) {
  kestro_test::TestEngine e;
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  e->step();
  window.pushEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  e->step();  // frame 2 reads it and goes to the background
  ASSERT_TRUE(e->lifecycle().inBackground());
  // These steps pass in the background and must add neither frames nor time.
  for (int i = 0; i < 30; ++i) e->step();
  window.pushEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  e->step();  // a pause step reads it
  EXPECT_FALSE(e->lifecycle().inBackground());
  // The step that read the restore was still a pause step, so the count stays at 2 though the app
  // is back in the foreground.
  EXPECT_EQ(e->time().frameCount(), 2u);
  e->step();
  EXPECT_EQ(e->time().frameCount(), 3u);
  // The first frame is at time 0, so the third stands at 2/60 s; the time spent paused is left out
  // of the clock.
  EXPECT_EQ(e->time().ticks(), 2 * ticksFromSeconds(1.0 / 60.0));
}

TEST(WindowEvents, TheFirstTapHookRunsOnceAtTheFirstPress) {
  kestro_test::TestEngine e;
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  int asked = 0;
  onFirstTap(*e, [&] { ++asked; });
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Moving the pointer is not a press and must not use up the one call.
  window.pushEvent(motion);
  e->step();
  EXPECT_EQ(asked, 0);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  window.pushEvent(finger);
  // Two presses in one step, then a mouse click in a later one: the hook must run once within a
  // frame and also across frames and kinds of input.
  window.pushEvent(finger);
  e->step();
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  window.pushEvent(click);
  e->step();
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace engine
