/*
 * Tests how queued input events become the touch and mouse state of each frame. Events injected
 * between frames take effect on the next step, where a touch moves on through its phases and,
 * unless desktop mode is on, finger 0 also drives the mouse. Events for one finger that would hide
 * a phase are spread over frames, and later events wait behind them. A separate test feeds SDL
 * events straight to the translator, without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/platform/input_injector.h"
#include "engine/platform/input_install.h"
#include "engine/platform/input_sdl_source.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

// Gives each test a fresh engine with input installed: tests inject through one service and read
// the result from the other after a step.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    installInput(*e);
    input = e->service<Input>();
    inject = e->service<InputInjector>();
  }
  TouchPhase phaseOf(std::int32_t finger) {
    auto t = input->touchOf(finger);
    EXPECT_TRUE(t.has_value()) << "finger " << finger << " is not in the list";
    // The expectation above does not stop the test, so a missing finger yields a phase instead of
    // reading an empty optional.
    return t ? t->phase : TouchPhase::Canceled;
  }
  kestro_test::TestEngine e;
  Input* input = nullptr;
  InputInjector* inject = nullptr;
};

TEST_F(InputTest, AnInjectedTouchGoesThroughItsPhasesFrameByFrame) {
  inject->press({10, 20});
  EXPECT_TRUE(input->touches().empty());  // not before the next frame
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Began);
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);
  inject->move({15, 20});
  inject->move({16, 22});  // moves within a frame merge
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Moved);
  EXPECT_EQ(input->touchOf(0)->position, (Vec2{16, 22}));
  // Measured from the position of the frame before, not from the last move: (16 - 10, 22 - 20) =
  // (6, 2).
  EXPECT_EQ(input->touchOf(0)->deltaPosition, (Vec2{6, 2}));
  inject->move({16, 22});  // a move to the same place is no move
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);
  inject->release({16, 22});
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
  // Ended is shown for one frame, then the touch is gone.
  e->step();
  EXPECT_TRUE(input->touches().empty());
}

TEST_F(InputTest, ATapInOneGoShowsBeganThenEnded) {
  inject->tap({5, 5});
  // Press and release were both queued before this step; the release is held back so that no
  // reader misses Began.
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Began);
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
}

TEST_F(InputTest, FingersAreListedInTheOrderTheyWentDown) {
  // Finger 3 goes down before finger 1, so a list sorted by id would fail here.
  inject->press({1, 1}, 3);
  inject->press({2, 2}, 1);
  e->step();
  ASSERT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->touches()[0].fingerId, 3);
  EXPECT_EQ(input->touches()[1].fingerId, 1);
  inject->cancel(3);
  e->step();
  EXPECT_EQ(phaseOf(3), TouchPhase::Canceled);
  EXPECT_EQ(phaseOf(1), TouchPhase::Stationary);
}

TEST_F(InputTest, OnAPhoneThePrimaryTouchDrivesTheMouse) {
  inject->press({30, 40}, 0);
  e->step();
  EXPECT_TRUE(input->mouseButtonDown(0));
  EXPECT_TRUE(input->mouseButton(0));
  EXPECT_EQ(input->mousePosition(), (Vec2{30, 40}));
  inject->press({90, 90}, 1);  // a second finger is not the mouse
  inject->move({35, 40}, 0);
  e->step();
  // mouseButtonDown holds just for the frame of the press, mouseButton for as long as the touch is
  // down.
  EXPECT_FALSE(input->mouseButtonDown(0));
  EXPECT_TRUE(input->mouseButton(0));
  EXPECT_EQ(input->mousePosition(), (Vec2{35, 40}));
  inject->release(0);
  e->step();
  EXPECT_TRUE(input->mouseButtonUp(0));
  EXPECT_FALSE(input->mouseButton(0));
  e->step();
  EXPECT_FALSE(input->mouseButtonUp(0));
  EXPECT_EQ(input->mousePosition(), (Vec2{35, 40}));  // stays where the touch left it
  // GUI positions count y from the top, so on a screen 720 high, 40 becomes 680.
  EXPECT_EQ(input->guiMousePosition(), (Vec2{35, 720 - 40}));
}

TEST_F(InputTest, OnTheDesktopTouchesLeaveTheMouseAlone) {
  // In desktop mode the touch at (30, 40) must not move the mouse, which follows its own events to
  // (5, 6).
  input->setDesktop(true);
  inject->press({30, 40});
  inject->injectMouseDown({5, 6});
  e->step();
  EXPECT_TRUE(input->mouseButtonDown(0));
  EXPECT_EQ(input->mousePosition(), (Vec2{5, 6}));
  EXPECT_EQ(phaseOf(0), TouchPhase::Began);
  inject->injectMouseUp({7, 8});
  e->step();
  EXPECT_TRUE(input->mouseButtonUp(0));
  EXPECT_FALSE(input->mouseButton(0));
  EXPECT_EQ(input->mousePosition(), (Vec2{7, 8}));
  // The primary pointer of collider events is the touch while one is down.
  EXPECT_EQ(input->primaryPointer().id, 0);
}

TEST_F(InputTest, APressOnAFingerAlreadyDownIsIgnoredWithAWarning) {
  inject->press({1, 1});
  e->step();
  inject->press({2, 2});
  e->step();
  // Had the second press counted, the phase would be Began, or Moved for the new position.
  EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "finger 0 went down while it was already"));
}

TEST(SdlInputSource, MakesSmallFingerIdsAndBottomLeftPixels) {
  // The source remembers which small id each SDL finger holds between calls, so the order of the
  // translate calls below matters.
  SdlInputSource source;
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 987654321;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  // SDL gives finger positions as fractions with y pointing down: x is 0.25 * 400 = 100, y is 300
  // - 0.25 * 300 = 225.
  source.translate(e, {400, 300}, {400, 300}, out);
  e.tfinger.fingerId = 42;
  source.translate(e, {400, 300}, {400, 300}, out);
  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 987654321;
  source.translate(e, {400, 300}, {400, 300}, out);
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;  // reuses the freed id 0
  source.translate(e, {400, 300}, {400, 300}, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].id, 0);
  EXPECT_EQ(out[0].position, (Vec2{100, 225}));
  EXPECT_EQ(out[1].id, 1);
  EXPECT_EQ(out[2].kind, InputEventKind::TouchUp);
  EXPECT_EQ(out[2].id, 0);
  EXPECT_EQ(out[3].id, 0);

  out.clear();
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 100;
  m.button.y = 50;
  // The window is 200 by 150 units but 400 by 300 pixels, so positions double: x 100 becomes 200,
  // and y 50 becomes 100 from the top, which is 300 - 100 = 200 from the bottom.
  source.translate(m, {200, 150}, {400, 300}, out);  // a high-density window
  m.button.which = SDL_TOUCH_MOUSEID;                // made up from a touch: dropped
  source.translate(m, {200, 150}, {400, 300}, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, InputEventKind::MouseDown);
  EXPECT_EQ(out[0].position, (Vec2{200, 200}));
}

}  // namespace

namespace {

TEST_F(InputTest, QueuedEventsApplyInTheOrderTheyCame) {
  // Finger 0's release waits for the next frame; what was queued after it waits with it.
  inject->press({1, 1}, 0);
  inject->release({1, 1}, 0);
  inject->press({2, 2}, 1);
  e->step();
  EXPECT_EQ(phaseOf(0), TouchPhase::Began);
  EXPECT_FALSE(input->touchOf(1).has_value());
  e->step();
  // One frame can carry the end of one finger and the start of another.
  EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
  EXPECT_EQ(phaseOf(1), TouchPhase::Began);
}

TEST_F(InputTest, AThousandQueuedTapsPlayOneAfterAnotherEachInTwoFrames) {
  // Each tap uses its own number as x, so a position tells which tap is playing.
  for (int i = 0; i < 1000; ++i) inject->tap({static_cast<float>(i), 0});
  int began = 0;
  int ended = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    e->step();
    // All taps use finger 0, so the next press must wait until the last one's Ended frame is over;
    // there is exactly one touch in each frame.
    ASSERT_EQ(input->touches().size(), 1u) << frame;
    const Touch& t = input->touches()[0];
    // The division drops the remainder: frames 6 and 7 both belong to tap 3.
    EXPECT_EQ(t.position.x, static_cast<float>(frame / 2)) << frame;
    (t.phase == TouchPhase::Began ? began : ended) += 1;
  }
  EXPECT_EQ(began, 1000);
  EXPECT_EQ(ended, 1000);
  e->step();
  EXPECT_TRUE(input->touches().empty());
}

}  // namespace
