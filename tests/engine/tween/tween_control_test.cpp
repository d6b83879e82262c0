/*
 * Checks how running tweens are controlled from outside: kill by handle, target or id, pause, play
 * and restart, and what handles and callbacks may do afterwards. The tests act through the tween
 * engine partway through a tween, then run well-chosen frame counts to see both the immediate
 * effect and that nothing happens later. A 0.25 s tween takes 15 frames, so a linear move to 1
 * stands at 0.4 after 6 of them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// Holds what one kill should leave behind, with or without completion. The position and completion
// count are checked right after the kill and again once the tween would have ended.
struct KillCase {
  const char* name;
  bool complete;
  float xAfterKill;
  int completions;
};

class KillByTarget : public TweenTest, public testing::WithParamInterface<KillCase> {};

TEST_P(KillByTarget, StopsTheTweenAndCompletesOnlyWhenAsked) {
  const KillCase& c = GetParam();
  int completions = 0;
  int stepCompletions = 0;
  Tween t = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
                .setEase(Ease::Linear)
                .onStepComplete([&] { ++stepCompletions; })
                .onComplete([&] { ++completions; });
  frames(6);
  // The return value is the number of tweens killed.
  EXPECT_EQ(tweens.kill(transform(), c.complete), 1);
  EXPECT_NEAR(x(), c.xAfterKill, 1e-4f);
  EXPECT_EQ(completions, c.completions);
  EXPECT_FALSE(t.isActive());
  frames(30);
  EXPECT_NEAR(x(), c.xAfterKill, 1e-4f);
  EXPECT_EQ(completions, c.completions);
  // Completing through a kill calls onComplete but not onStepComplete, so this count is zero in
  // both cases.
  EXPECT_EQ(stepCompletions, 0);
}

INSTANTIATE_TEST_SUITE_P(Tween, KillByTarget,
                         testing::Values(KillCase{"WithoutCompleting", false, 0.4f, 0},
                                         KillCase{"Completing", true, 1.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The target of a tween is the exact component it was made for. The transform and the sprite sit
// on the same object, yet killing by one leaves the tweens of the other running, in both
// directions.
TEST_F(TweenTest, KillingATransformsTweensLeavesAComponentsTweensOnTheSameObject) {
  auto* sprite = object->addComponent<FakeSprite>();
  Tween fade = tweens.tweenColor(*sprite, Color::clear(), 0.5f);
  Tween move = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.5f);
  frames(3);
  EXPECT_EQ(tweens.kill(transform()), 1);
  EXPECT_TRUE(fade.isActive());
  EXPECT_FALSE(move.isActive());
  Tween again = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.5f);
  EXPECT_EQ(tweens.kill(*sprite), 1);
  EXPECT_TRUE(again.isActive());
  EXPECT_FALSE(fade.isActive());
}

TEST_F(TweenTest, KillByIdReachesOnlyThatId) {
  SceneObject* other = e->createObject("Other");
  Tween a = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.5f).setId("general_Mover");
  Tween b = tweens.scaleTo(transform(), Vec3::zero(), 0.5f).setId("general_Mover");
  Tween c = tweens.moveAxisTo(other->transform(), Axis::X, 1.0f, 0.5f).setId("general_Other");
  EXPECT_EQ(tweens.killById("general_Mover"), 2);
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(b.isActive());
  EXPECT_TRUE(c.isActive());
  // Tweens that are already gone are not counted again, even though they had this id.
  EXPECT_EQ(tweens.killById("general_Mover"), 0);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesWhereItStood) {
  Tween t = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f).setEase(Ease::Linear);
  frames(6);
  EXPECT_TRUE(tweens.pause(t));
  EXPECT_FALSE(tweens.isPlaying(t));
  frames(30);
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
  EXPECT_TRUE(tweens.play(t));
  // The 30 paused frames don't count: 6 frames before the pause and 3 after it make 9/15, or 0.6.
  frames(3);
  EXPECT_NEAR(x(), 0.6f, 1e-4f);
}

TEST_F(TweenTest, ATweenMadePausedWaitsAndRestartPlaysItFromItsDelay) {
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
      .setEase(Ease::Linear)
      .setDelay(0.1f)
      .setPaused(true)
      .setId("general_Mover");
  // The pause holds the delay as well as the movement, so 60 frames use up none of its 6.
  frames(60);
  EXPECT_EQ(x(), 0.0f);
  // Restarting also lifts the pause, and no separate play call is needed.
  EXPECT_EQ(tweens.restartById("general_Mover"), 1);
  frames(5);
  EXPECT_EQ(x(), 0.0f);
  // 12 frames have passed since the restart: 6 for the delay and 6 of movement, which gives 0.4.
  frames(7);
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
}

TEST_F(TweenTest, RestartPutsTheStartValueBackAndWaitsTheDelayAgain) {
  transform().setPosition({-1, 0, 0});
  int completions = 0;
  Tween t = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
                .setEase(Ease::Linear)
                .setDelay(0.1f)
                .setLoops(2, LoopType::Incremental)
                .onComplete([&] { ++completions; });
  frames(6 + 20);
  // Each incremental loop goes on from where the last one ended, by the same distance of 2. After
  // the 6-frame delay, one loop of 15 frames reaches 1, and 5 frames of the next add 2 * 5/15.
  EXPECT_NEAR(x(), 1.0f + 2.0f * 5 / 15, 1e-4f);
  ASSERT_TRUE(tweens.restart(t));
  EXPECT_EQ(x(), -1.0f);
  frames(5);
  EXPECT_EQ(x(), -1.0f);
  frames(1 + 30);
  EXPECT_NEAR(x(), 3.0f, 1e-5f);
  // The first run was cut short by the restart, and a full run of two loops completes once, not
  // once per loop.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ACompletedTweenIsDiscardedUnlessKept) {
  Tween discarded = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f);
  SceneObject* other = e->createObject("Other");
  Tween kept = tweens.moveAxisTo(other->transform(), Axis::X, 1.0f, 0.25f).setAutoKill(false);
  frames(15);
  EXPECT_FALSE(discarded.isActive());
  EXPECT_FALSE(tweens.restart(discarded));
  EXPECT_TRUE(kept.isActive());
  // A kept tween that has completed is still active, meaning its handle works, but it is not
  // playing.
  EXPECT_FALSE(tweens.isPlaying(kept));
  // Moving the object away from the end value would reveal a discarded tween that still wrote to
  // it.
  transform().setPosition(Vec3::zero());
  frames(5);
  EXPECT_EQ(x(), 0.0f) << "a gone tween stays gone";

  EXPECT_TRUE(tweens.restart(kept));
  EXPECT_EQ(other->transform().position().x, 0.0f);
  frames(15);
  EXPECT_EQ(other->transform().position().x, 1.0f);
  EXPECT_TRUE(kept.isActive());
  EXPECT_TRUE(tweens.kill(kept));
  EXPECT_FALSE(kept.isActive());
}

TEST_F(TweenTest, AHandleStaysGoneWhenItsSlotIsReused) {
  Tween first = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f);
  tweens.kill(first);
  Tween second = tweens.moveAxisTo(transform(), Axis::X, 2.0f, 0.25f);
  // The slot index is the same for both tweens, so a handle needs more than the index to tell its
  // own tween from a later one in that slot.
  EXPECT_EQ(first.handle().index, second.handle().index);
  EXPECT_FALSE(first.isActive());
  EXPECT_FALSE(tweens.pause(first));
  first.setEase(Ease::InBack).setDelay(5);  // reaches nothing
  // Had the delay of 5 s reached the second tween, it would not be at its end after 15 frames.
  frames(15);
  EXPECT_EQ(x(), 2.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringThePass) {
  SceneObject* other = e->createObject("Other");
  Tween victim = tweens.moveAxisTo(other->transform(), Axis::X, 9.0f, 1.0f);
  int replaced = 0;
  // Declared before it is assigned so that the callback can capture it by reference. By the time
  // the callback runs, it holds the real handle.
  Tween self;
  self = tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.1f).onComplete([&] {
    tweens.kill(victim);
    tweens.kill(self);  // already completing: nothing to do
    // The callback starts a tween on the very transform whose tween is completing. The new one
    // must survive that and take the object back to 0.
    tweens.moveAxisTo(transform(), Axis::X, 0.0f, 0.1f).onComplete([&] { ++replaced; });
  });
  frames(30);
  EXPECT_FALSE(victim.isActive());
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
  int laterCompletions = 0;
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.1f).setId("boom").onComplete([] {
    throw std::runtime_error("broken callback");
  });
  SceneObject* other = e->createObject("Other");
  tweens.moveAxisTo(other->transform(), Axis::X, 1.0f, 0.1f).onComplete([&] {
    ++laterCompletions;
  });
  int steps = 0;
  tweens
      .tweenFloat(
          nullptr, [] { return 0.0f; },
          [&](float) {
            // The counter rises before the throw, so a fourth call would show as 4.
            if (++steps == 3) throw std::runtime_error("bad value");
          },
          1.0f, 1.0f)
      .setId("setter");
  frames(30);
  EXPECT_EQ(laterCompletions, 1);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "tween \"boom\" onComplete: broken callback"));
  // The tween would last 60 frames. A single log entry after 30 shows that the error is not
  // repeated each frame.
  EXPECT_EQ(e.logged().count(LogLevel::Error, "tween \"setter\" setter: bad value"), 1);
  EXPECT_EQ(steps, 3) << "a tween whose setter throws stops";
}

}  // namespace
}  // namespace engine
