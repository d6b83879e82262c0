#include "engine/render/portrait_guard.h"

#include <gtest/gtest.h>

#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/render/render_install.h"
#include "engine/render/render_service.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

TEST(PortraitGuardTurn, RestsUprightTurnsOnItsSideRestsAndTurnsBack) {
  struct Moment {
    double fraction;
    float degrees;
  };
  const Moment moments[] = {
      {0.0, 0},   {0.2, 0},    {0.35, 45}, {0.5, 90}, {0.7, 90},
      {0.85, 90}, {0.925, 45}, {1.0, 0},   {1.35, 45}};  // the second loop is the first again
  for (const Moment& m : moments) {
    EXPECT_NEAR(portraitGuardTurnDegrees(m.fraction * 2.4, 2.4), m.degrees, 1e-3) << m.fraction;
  }
  EXPECT_EQ(portraitGuardTurnDegrees(1.0, 0), 0);
}

class Waiter : public Component {
 public:
  std::uint64_t doneAtFrame = 0;
  Routine wait(float seconds) {
    co_await waitSeconds(seconds);
    doneAtFrame = engine().time().frameCount();
  }
};

class PortraitGuardTest : public testing::Test {
 protected:
  PortraitGuardTest() {
    installRender(*e, {.width = 64, .height = 36});
    installPortraitGuard(
        *e, {.device = "missing/phone", .arrow = "missing/arrow", .background = {0, 0, 1, 1}});
  }
  Rgba8 middle() {
    const Image& frame = e->service<RenderService>()->frame();
    return frame.at(frame.width / 2, frame.height / 2);
  }
  kestro_test::TestEngine e;
};

TEST_F(PortraitGuardTest, AnUprightScreenPausesTheGameBehindThePictureUntilItIsTurnedBack) {
  auto* waiter = e->createObject("Waiter")->addComponent<Waiter>();
  waiter->startRoutine("wait", waiter->wait(1.0f));
  e->runFor(0.5);  // frame 31 starts at 0.5 s
  EXPECT_NE(middle(), (Rgba8{0, 0, 255, 255}));

  e->screen().setSize(36, 64);
  // Frame 32 reads it in its Input phase and plays on under the picture, as a frame that
  // reads a minimised window does; the steps after it stand still.
  e->step();
  EXPECT_EQ(e->lifecycle().state(), AppState::Paused);
  EXPECT_EQ(middle(), (Rgba8{0, 0, 255, 255}));
  for (int i = 0; i < 120; ++i) e->step();
  EXPECT_EQ(e->time().frameCount(), 32u);
  EXPECT_EQ(middle(), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(waiter->doneAtFrame, 0u);

  e->screen().setSize(64, 36);
  e->step();  // turned back: this step reads it; the game goes on from the next
  EXPECT_EQ(e->lifecycle().state(), AppState::Foreground);
  e->runFor(0.5);
  EXPECT_EQ(waiter->doneAtFrame, 61u);  // one second of game time after it began
  EXPECT_NE(middle(), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(e.logged().count("portrait picture: the sprites"), 1);
}

TEST_F(PortraitGuardTest, ASquareScreenIsNotPortrait) {
  e->screen().setSize(50, 50);
  e->step();
  EXPECT_EQ(e->lifecycle().state(), AppState::Foreground);
}

}  // namespace
}  // namespace engine
