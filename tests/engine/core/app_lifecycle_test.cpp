/*
 * Checks how the engine behaves while the app is in the background: the game clock and component
 * updates stop, while the steps, the outer clock and work posted to the main thread carry on.
 * Tests enter the background either for a set time with holdFor or by holding and releasing
 * causes. They then compare frame counts, ticks and the states reported by the changed signal.
 * Ending is the last state, reached through end or by quitting the app.
 */
#include "engine/core/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

// Records the frames in which it was updated and the moment its routine rang. A rangAtFrame of 0
// means it has not rung yet.
class Timer : public Component {
 public:
  std::vector<std::uint64_t> updates;
  std::uint64_t rangAtFrame = 0;
  double rangAtTime = -1;

  Routine ring(float seconds) {
    co_await waitSeconds(seconds);
    rangAtFrame = engine().time().frameCount();
    rangAtTime = engine().time().time();
  }

 protected:
  void onUpdate() override { updates.push_back(engine().time().frameCount()); }
};

TEST(AppLifecycle, TheGameClockStandsStillInTheBackgroundAndGoesOnWhereItStood) {
  kestro_test::TestEngine t;
  auto* timer = t->createObject("Timer")->addComponent<Timer>();
  timer->startRoutine("ring", timer->ring(3.0f));
  t->runFor(1.0);  // frames 1..61; the last one starts at 1.0 s
  ASSERT_EQ(t->time().frameCount(), 61u);
  t->lifecycle().holdFor(ticksFromSeconds(2.0));

  const std::size_t updatesBefore = timer->updates.size();
  // 2 s at 60 steps a second are 120 steps. Stopping one short shows that the return comes neither
  // early nor late.
  for (int i = 0; i < 119; ++i) t->step();
  EXPECT_TRUE(t->lifecycle().inBackground());
  t->step();  // the 120th pause step makes up the 2 s away
  EXPECT_FALSE(t->lifecycle().inBackground());
  EXPECT_EQ(t->time().frameCount(), 61u);
  EXPECT_EQ(t->time().ticks(), ticksFromSeconds(1.0));
  EXPECT_EQ(timer->updates.size(), updatesBefore);
  EXPECT_EQ(timer->rangAtFrame, 0u);

  // Three seconds of game time after it was started, not of time on the clock.
  t->runFor(2.0);
  // Frame 1 starts at 0 s, so the frame that starts at 3.0 s is number 3 x 60 + 1 = 181. The two
  // seconds away add nothing.
  EXPECT_EQ(timer->rangAtFrame, 181u);
  EXPECT_DOUBLE_EQ(timer->rangAtTime, 3.0);
}

TEST(AppLifecycle, StaysInTheBackgroundWhileAnyCauseHoldsAndReportsEachChangeOnce) {
  kestro_test::TestEngine t;
  std::vector<AppState> seen;
  t->lifecycle().changed().subscribe(nullptr, [&](AppState s) { seen.push_back(s); });
  AppLifecycle& life = t->lifecycle();

  life.hold(BackgroundCause::Minimised);
  life.hold(BackgroundCause::Hidden);
  // Holding a cause twice still takes only one release, so causes are kept as a set and not
  // counted.
  life.hold(BackgroundCause::Minimised);
  life.release(BackgroundCause::Minimised);
  EXPECT_TRUE(life.inBackground());
  life.release(BackgroundCause::Hidden);
  EXPECT_FALSE(life.inBackground());
  // Releasing a cause that is not held changes nothing, and so reports nothing.
  life.release(BackgroundCause::Hidden);
  EXPECT_EQ(seen, (std::vector{AppState::Background, AppState::Foreground}));
  EXPECT_TRUE(t.logged().contains("app: in the background (the window is minimised)"));
  EXPECT_TRUE(t.logged().contains("app: back in the foreground after 0.000 s"));

  // This hold and the first end bring the list to four states. The second end and the release
  // after it add none, since nothing leaves Ending.
  life.hold(BackgroundCause::PageHidden);
  life.end();
  life.end();
  life.release(BackgroundCause::PageHidden);
  EXPECT_EQ(seen.back(), AppState::Ending);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(life.state(), AppState::Ending);
}

TEST(AppLifecycle, RunningForAWhileCountsTheStepsAwaySoAPauseForGoodStillEnds) {
  kestro_test::TestEngine t;
  t->runFor(1.0);
  t->lifecycle().hold(BackgroundCause::Hidden);
  // The 2 s are counted on the outer clock: it reaches 3 s while the frame count stays at 61.
  // Counting game time here would never finish.
  t->runFor(2.0);
  EXPECT_EQ(t->time().frameCount(), 61u);
  EXPECT_EQ(t->clockTicks(), ticksFromSeconds(3.0));
}

TEST(AppLifecycle, WorkerResultsStillLandInTheBackground) {
  kestro_test::TestEngine t;
  int landed = 0;
  t->step();
  t->lifecycle().hold(BackgroundCause::System);
  t->mainThread().post([&] { ++landed; });
  // A step in the background still empties the main-thread queue but starts no new frame, so the
  // count stays at 1.
  t->step();
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(t->time().frameCount(), 1u);
}

TEST(AppLifecycle, QuittingEndsTheLifecycleAfterTheComponentsHeardOfIt) {
  kestro_test::TestEngine t;
  t->step();
  std::vector<AppState> seen;
  t->lifecycle().changed().subscribe(nullptr, [&](AppState s) { seen.push_back(s); });
  t->notifyAppQuit();
  EXPECT_EQ(seen, std::vector{AppState::Ending});
}

}  // namespace
