/*
 * Checks the timing, callbacks, restart and killing of tween sequences. Each test builds a
 * sequence by chaining steps, advances the engine to chosen frames, and compares positions and a
 * log of callbacks stamped with their frame. At 1/60 s per frame a 0.25 s move takes 15 frames,
 * and the expected frame numbers are sums of such lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

class SequenceTest : public TweenTest {
 protected:
  /// Steps frame by frame up to `to`, so callbacks can note the frame they ran in.
  void runTo(int to) {
    // The counter goes up before the step, so a callback notes the number of the frame it runs in.
    // The target is an absolute frame number, and one already reached runs nothing.
    while (frame < to) {
      ++frame;
      e->step();
    }
  }
  void note(const std::string& what) { events.push_back(what + "@" + std::to_string(frame)); }

  int frame = 0;
  std::vector<std::string> events;
};

// In frames: the delay lasts to 12, the first move to 27, the interval to 33, the second move's
// own delay to 36 and the second move to 51.
TEST_F(SequenceTest, PlaysItsStepsOneAfterAnotherAfterItsDelay) {
  Sequence s = tweens.sequence()
                   .append(tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
                               .setEase(Ease::Linear)
                               .onComplete([&] { note("first"); }))
                   .appendCallback([&] { note("between"); })
                   .appendInterval(0.1f)
                   .append(tweens.moveAxisTo(transform(), Axis::X, 2.0f, 0.25f)
                               .setEase(Ease::Linear)
                               .setDelay(0.05f)
                               .onComplete([&] { note("second"); }))
                   .setDelay(0.2f)
                   .onComplete([&] { note("sequence"); });
  runTo(11);
  EXPECT_EQ(x(), 0.0f) << "the sequence's delay holds every step";
  runTo(18);
  // Frame 18 is 6 frames into the 15-frame linear move, and 6/15 is 0.4.
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
  runTo(27 + 6 + 3);  // first move, the interval, and the second move's own delay
  EXPECT_NEAR(x(), 1.0f, 1e-5f) << "the second move starts where the first ended";
  runTo(36 + 6);
  EXPECT_NEAR(x(), 1.4f, 1e-4f);
  runTo(70);
  EXPECT_EQ(x(), 2.0f);
  // A callback step takes no time, so it shares frame 27 with the end of the move before it. The
  // sequence likewise completes in the frame of its last step.
  EXPECT_EQ(events,
            (std::vector<std::string>{"first@27", "between@27", "second@51", "sequence@51"}));
  EXPECT_FALSE(s.isActive()) << "discarded on completion with its tweens";
  EXPECT_EQ(tweens.activeCount(), 0);
}

// An endless step would keep the sequence from ever reaching its end, so the loop count is not
// honoured here and the step takes its single 15 frames.
TEST_F(SequenceTest, EndlessLoopsInsideASequencePlayOnce) {
  tweens.sequence()
      .append(tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f).setLoops(-1))
      .onComplete([&] { note("done"); });
  runTo(20);
  EXPECT_EQ(events, (std::vector<std::string>{"done@15"}));
}

TEST_F(SequenceTest, AKeptSequenceRestartsFromItsFirstStepsStartValue) {
  transform().setPosition({-1, 0, 0});
  int completions = 0;
  Sequence s = tweens.sequence()
                   .append(tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f))
                   .append(tweens.moveAxisTo(transform(), Axis::X, 2.0f, 0.25f))
                   .setDelay(0.1f)
                   .setAutoKill(false)
                   .onComplete([&] { ++completions; });
  // The first run ends at 6 + 15 + 15 = 36, so the sequence is complete but kept when it is
  // restarted at 40.
  runTo(40);
  EXPECT_EQ(x(), 2.0f);
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(tweens.restart(s));
  // The first step's start value is back at once, before another frame runs, and not the 1 from
  // which the second step started.
  EXPECT_EQ(x(), -1.0f);
  runTo(40 + 6);
  EXPECT_EQ(x(), -1.0f) << "the delay comes again";
  runTo(40 + 6 + 15);
  EXPECT_NEAR(x(), 1.0f, 1e-5f);
  // The second run needs the same 36 frames, delay included, and so ends at 76.
  runTo(40 + 36);
  EXPECT_EQ(x(), 2.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(SequenceTest, AStepWhoseTargetDiedKeepsItsTimeAndCallsNothing) {
  SceneObject* doomed = e->createObject("Doomed");
  bool doomedCalled = false;
  tweens.sequence()
      .append(tweens.moveAxisTo(doomed->transform(), Axis::X, 5.0f, 0.25f).onComplete([&] {
        doomedCalled = true;
      }))
      .append(tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f).setEase(Ease::Linear))
      .onComplete([&] { note("done"); });
  runTo(3);
  // The target dies 3 frames into its 15-frame step. The next step must still wait until frame 15,
  // so frame 21 finds it at 6/15, or 0.4, and the sequence ends at 30.
  doomed->destroy();
  runTo(21);
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
  runTo(40);
  EXPECT_FALSE(doomedCalled);
  EXPECT_EQ(events, (std::vector<std::string>{"done@30"}));
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensWithoutCallbacks) {
  Tween inner =
      tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f).onComplete([&] { note("inner"); });
  Sequence s = tweens.sequence().append(inner).onComplete([&] { note("sequence"); });
  runTo(5);
  EXPECT_FALSE(tweens.kill(inner)) << "a tween inside a sequence belongs to it";
  // Killing by target skips tweens owned by a sequence too, so the count is 0 although the inner
  // tween moves this transform.
  EXPECT_EQ(tweens.kill(transform()), 0);
  EXPECT_TRUE(tweens.kill(s));
  EXPECT_FALSE(inner.isActive());
  runTo(30);
  EXPECT_TRUE(events.empty());
}

// Every remaining callback carries frame 5, which shows that the kill ran them in order within the
// call. The position jumps to the end of the last step, not of the step that was playing.
TEST_F(SequenceTest, KillingWithCompleteRunsTheRemainingStepsAtOnce) {
  Sequence s = tweens.sequence()
                   .append(tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f).onComplete([&] {
                     note("first");
                   }))
                   .appendCallback([&] { note("between"); })
                   .append(tweens.moveAxisTo(transform(), Axis::X, 3.0f, 0.25f))
                   .onComplete([&] { note("sequence"); });
  runTo(5);
  EXPECT_TRUE(tweens.kill(s, true));
  EXPECT_EQ(x(), 3.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"first@5", "between@5", "sequence@5"}));
}

TEST_F(SequenceTest, AppendingIsRefusedOnceItStartedOrForATweenAlreadyRunning) {
  Tween running = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 1.0f);
  Sequence s = tweens.sequence().appendInterval(1.0f);
  // One frame is enough to start both the lone tween and the sequence, after which neither can be
  // changed by appending.
  runTo(1);
  s.append(running).appendCallback([&] { note("late"); });
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "already started"));
  Sequence fresh = tweens.sequence().append(running);
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "the tween has already started"));
  // 90 frames outlast both the 1 s tween and the 1 s interval, so a wrongly accepted callback
  // would have shown up by now.
  runTo(90);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(x(), 1.0f) << "the refused tween ran on its own";
  EXPECT_FALSE(fresh.isActive()) << "an empty sequence completes at once";
}

}  // namespace
}  // namespace engine
