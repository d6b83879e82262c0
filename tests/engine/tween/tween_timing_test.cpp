/*
 * Pins down on which frame a tween moves, finishes and calls back. A test starts tweens through
 * `tweens`, steps the engine with `e->step()` or `frames(n)`, and compares positions with values
 * worked out by hand. The arithmetic rests on 60 frames a second, so a 0.25 s tween is 15 frames
 * long and a linear one gains 1/15 of its change per frame. Later tests cover the order of tweens
 * against component steps and routines, tweens created inside callbacks, and the growth of the
 * pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// A linear 0 -> 1 move of 0.25 s (15 frames), sampled at frames of the test.
struct LoopCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // nothing but letters, digits or underscores.
  std::string name;
  LoopType type;
  int loops;
  // Frames must ascend: the test steps forward to reach a sample and never goes back, so an
  // earlier frame would be compared with a later state.
  std::vector<std::pair<int, float>> samples;  // frame, x after it
  int completesAtFrame;                        // 0: never within 120 frames
  // Passes finished within 120 frames, counting the last one too. An endless tween of 15 frames
  // finishes 120 / 15 = 8.
  int stepCompletesBy120;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

// One counter, `frame`, drives the run and is what the completion callback records. The samples
// are checked on the way, the callback counts at frame 120.
TEST_P(TweenLoops, FollowTheLoopTypeAndCountTheFirstPass) {
  const LoopCase& c = GetParam();
  int completedAt = 0;
  int stepCompletes = 0;
  int frame = 0;
  // The callbacks hold references to the counters above. Since `frame` is raised before
  // `e->step()`, a completion in the 15th step records 15, not 14.
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
      .setEase(Ease::Linear)
      .setLoops(c.loops, c.type)
      .onStepComplete([&] { ++stepCompletes; })
      .onComplete([&] { completedAt = frame; });
  for (const auto& [at, expected] : c.samples) {
    while (frame < at) {
      ++frame;
      e->step();
    }
    EXPECT_NEAR(x(), expected, 1e-4f) << "after frame " << at;
  }
  // Running on past the last sample gives a wrong late completion or an extra pass the chance to
  // show up in the counts.
  while (frame < 120) {
    ++frame;
    e->step();
  }
  EXPECT_EQ(completedAt, c.completesAtFrame);
  EXPECT_EQ(stepCompletes, c.stepCompletesBy120);
}

// On a linear pass frame 6 gives 6 / 15 = 0.4. A boundary frame with loops left already shows the
// next pass, so RestartTwice reads 0 at frame 15 but 1 at frame 30, where it ends. Frame 21 is 6
// frames into the second pass: 0.6 on the way back, 1.4 when loops add up. Frame 111 is 7 * 15 +
// 6, in the eighth pass, which for ping-pong runs backwards and gives 0.6.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    testing::Values(
        LoopCase{"OnePass", LoopType::Restart, 1, {{6, 0.4f}, {15, 1.0f}, {30, 1.0f}}, 15, 1},
        LoopCase{"ZeroLoopsPlayOnce", LoopType::Restart, 0, {{15, 1.0f}}, 15, 1},
        LoopCase{"RestartTwice",
                 LoopType::Restart,
                 2,
                 {{6, 0.4f}, {15, 0.0f}, {21, 0.4f}, {30, 1.0f}, {40, 1.0f}},
                 30,
                 2},
        // Out and back is two loops: 0.5 s in all for a 0.25 s tween.
        LoopCase{"PingPongTwiceIsOutAndBack",
                 LoopType::PingPong,
                 2,
                 {{6, 0.4f}, {15, 1.0f}, {21, 0.6f}, {30, 0.0f}, {40, 0.0f}},
                 30,
                 2},
        LoopCase{"IncrementalAddsTheChangeEachLoop",
                 LoopType::Incremental,
                 3,
                 {{6, 0.4f}, {15, 1.0f}, {21, 1.4f}, {45, 3.0f}, {60, 3.0f}},
                 45,
                 3},
        LoopCase{
            "EndlessRestartNeverCompletes", LoopType::Restart, -1, {{6, 0.4f}, {111, 0.4f}}, 0, 8},
        LoopCase{"EndlessPingPong",
                 LoopType::PingPong,
                 -1,
                 {{96, 0.4f}, {111, 0.6f}, {120, 0.0f}},
                 0,
                 8}),
    [](const testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

// The 0.1 s wait takes 6 frames. Frame 12 is therefore 6 frames into the first pass and frame 27
// is 6 frames into the second, both at 0.4. A wait repeated for each loop would put frame 27 at
// the end of the second wait, at 0.
TEST_F(TweenTest, ADelayHappensOnceBeforeTheFirstLoop) {
  int completedAt = 0;
  int frame = 0;
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 0.25f)
      .setEase(Ease::Linear)
      .setDelay(0.1f)
      .setLoops(3, LoopType::Restart)
      .onComplete([&] { completedAt = frame; });
  for (; frame < 5;) {
    ++frame;
    e->step();
    EXPECT_EQ(x(), 0.0f) << "still waiting at frame " << frame;
  }
  // `frames` does not know the local counter, so it is advanced by hand; otherwise the completion
  // callback would record too small a frame.
  frames(7);
  frame += 7;
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
  frames(15);  // into the second loop: no second wait
  frame += 15;
  EXPECT_NEAR(x(), 0.4f, 1e-4f);
  // Single steps again, because the completion falls in this stretch and its exact frame is what
  // gets checked.
  while (frame < 60) {
    ++frame;
    e->step();
  }
  EXPECT_EQ(completedAt, 6 + 45);
}

// The default is looked up while the tween runs, not fixed when it is made. Half way, OutQuad
// gives 1 - 0.5 * 0.5 = 0.75; after the switch to InQuad, three quarters of the way gives 0.75 *
// 0.75 = 0.5625. Leaving out `setEase` and passing `Ease::Unset` are both covered.
TEST_F(TweenTest, AnUnsetEaseFollowsTheEnginesDefaultWhichStartsAsOutQuad) {
  EXPECT_EQ(tweens.defaultEase(), Ease::OutQuad);
  SceneObject* other = e->createObject("Other");
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 1.0f);
  tweens.moveAxisTo(other->transform(), Axis::X, 1.0f, 1.0f).setEase(Ease::Unset);
  frames(30);
  EXPECT_NEAR(x(), 0.75f, 1e-4f);
  tweens.setDefaultEase(Ease::InQuad);
  frames(15);  // u = 0.75 under the new default
  EXPECT_NEAR(other->transform().position().x, 0.5625f, 1e-4f);
}

// The final checks use equality, not nearness: start plus change can miss the target by a rounding
// error in floats, so the last step has to land on the given end value itself.
TEST_F(TweenTest, EachKindOfTargetReachesItsEndExactly) {
  auto* sprite = object->addComponent<FakeSprite>();
  auto* rect = object->addComponent<FakeRect>();
  rect->setAnchoredPosition({5, 6});
  transform().setLocalScale({0.7f, 0.7f, 0});
  tweens.tweenColor(*sprite, Color{0.2f, 0.4f, 0.6f, 0.0f}, 0.5f).setEase(Ease::InOutSine);
  tweens.tweenAnchoredX(*rect, -30.3f, 0.5f);
  // Half as long as the other tweens, so it is done at frame 15 and its value must then stay put
  // while the x tween on the same rectangle goes on.
  tweens.tweenAnchoredY(*rect, 12.7f, 0.25f).setEase(Ease::OutElastic);
  tweens.scaleTo(transform(), {1.2f, 1.2f, 1}, 0.5f).setEase(Ease::OutBack);
  tweens.moveLocalTo(transform(), {1.1f, 2.2f, 3.3f}, 0.5f);
  frames(15);
  EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4f) << "InOutSine is halfway at half time";
  EXPECT_NEAR(rect->anchoredPosition().y, 12.7f, 1e-6f);
  EXPECT_GT(transform().localScale().x, 0.7f);
  frames(15);
  EXPECT_EQ(sprite->color(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{-30.3f, 12.7f}));
  EXPECT_EQ(transform().localScale(), (Vec3{1.2f, 1.2f, 1}));
  EXPECT_EQ(transform().localPosition(), (Vec3{1.1f, 2.2f, 3.3f}));
}

// Two tweens share one transform, each on its own axis. The parent sits at x = 10, so the world
// move runs from 10 to 13, passes 11.5 half way and ends at local x = 3. If either wrote a whole
// position from its start values, it would undo the other's axis.
TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
  SceneObject* parent = e->createObject("Parent");
  parent->transform().setPosition({10, 0, 0});
  object->setParent(parent, false);
  tweens.moveLocalAxisTo(transform(), Axis::Y, 2.0f, 0.5f);
  tweens.moveAxisTo(transform(), Axis::X, 13.0f, 0.5f).setEase(Ease::Linear);
  frames(15);
  EXPECT_NEAR(transform().position().x, 11.5f, 1e-4f);
  frames(15);
  EXPECT_NEAR(transform().localPosition().x, 3.0f, 1e-5f);
  EXPECT_NEAR(transform().localPosition().y, 2.0f, 1e-6f);
}

// The value grows by 10 / 60, about 0.17, per frame. Reading the truncated `width` back at each
// step would start from 0 again and never reach 1; starting from the one value read at the
// beginning gives 5.5 at frame 33 and 9.83 at frame 59. The update callback also runs on the final
// frame, hence 60 calls.
TEST_F(TweenTest, AGetterIsReadOnceSoAFieldTruncatedAtEveryStepStillMoves) {
  int width = 0;
  int updates = 0;
  tweens
      .tweenFloat(
          object, [&] { return static_cast<float>(width); },
          [&](float v) { width = static_cast<int>(v); }, 10.0f, 1.0f)
      .setEase(Ease::Linear)
      .onUpdate([&] { ++updates; });
  frames(33);
  EXPECT_EQ(width, 5);  // 5.5 truncated
  frames(26);
  EXPECT_EQ(width, 9);
  frames(1);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(updates, 60);
  frames(5);
  EXPECT_EQ(updates, 60);
}

// Writes x = 100 in its per-frame step and records what the late step sees.
class Fighter : public Component {
 public:
  float seenLate = 0;
  void onUpdate() override { setX(transform(), 100); }
  void onLateUpdate() override { seenLate = transform().position().x; }
  // Reads the whole position first so that y and z keep their values.
  static void setX(Transform& t, float x) {
    Vec3 p = t.position();
    p.x = x;
    t.setPosition(p);
  }
};

// Writes before its first wait, then once per frame without end. The pointer is copied into the
// coroutine, but the Transform it points to must outlive the routine.
Routine writeEveryFrame(Transform* t, float x) {
  for (;;) {
    Fighter::setX(*t, x);
    co_await nextFrame();
  }
}

// Going from 200 to -100, the tween is at 50 after half its time. Had it started from the 100
// written by `onUpdate`, it would be at 0.
TEST_F(TweenTest, TweensStepAfterFrameStepsAndTimedSequencesAndBeforeLateSteps) {
  auto* fighter = object->addComponent<Fighter>();
  fighter->startRoutine("fight", writeEveryFrame(&transform(), 200));
  tweens.moveAxisTo(transform(), Axis::X, -100.0f, 1.0f).setEase(Ease::Linear);
  frames(30);
  // It starts from the 200 the timed sequence wrote first, and wins over both writers.
  EXPECT_NEAR(x(), 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(fighter->seenLate, x());
}

// The first tween lasts a single frame, so its callback adds the second one during that frame's
// pass. The new tween must not move yet: three more frames give 3 / 15 = 0.2, while a start in the
// same pass would give 4 / 15.
TEST_F(TweenTest, TweensMadeDuringThePassStartInTheNext) {
  SceneObject* second = e->createObject("Second");
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 1.0f / 60.0f).onComplete([&] {
    tweens.moveAxisTo(second->transform(), Axis::X, 1.0f, 0.25f).setEase(Ease::Linear);
  });
  frames(1);
  EXPECT_EQ(x(), 1.0f);
  EXPECT_EQ(second->transform().position().x, 0.0f);
  frames(3);
  EXPECT_NEAR(second->transform().position().x, 0.2f, 1e-4f);
}

// A second engine or a doubled step would finish the one-second move in 30 frames and leave x at 1
// instead of 0.5.
TEST_F(TweenTest, InstallingTwiceKeepsOneEngineSteppingOncePerFrame) {
  installTweens(*e);
  installTweens(*e);
  EXPECT_EQ(&ensureTweens(*e), &tweens);
  tweens.moveAxisTo(transform(), Axis::X, 1.0f, 1.0f).setEase(Ease::Linear);
  frames(30);
  EXPECT_NEAR(x(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, ThePoolStopsGrowingOnceItHoldsThePeak) {
  // Fifty tweens, each replaced by a new one as it completes, as game code does.
  std::function<void(SceneObject*)> startOn = [&](SceneObject* o) {
    // `o` is captured by value because it is a parameter that is gone when the callback runs.
    // `startOn` is held by reference and has to live as long as frames are stepped.
    tweens.moveAxisTo(o->transform(), Axis::X, o->transform().position().x + 1, 0.1f)
        .onComplete([&, o] { startOn(o); });
  };
  for (int i = 0; i < 50; ++i) startOn(e->createObject("Drifter" + std::to_string(i)));
  frames(60);
  // A second of warm-up covers several generations of the 0.1 s tweens, replacements made inside
  // callbacks included, so later growth would mean that finished slots are not reused.
  const std::size_t warm = tweens.capacity();
  frames(600);
  EXPECT_EQ(tweens.capacity(), warm);
  EXPECT_EQ(tweens.activeCount(), 50);
  EXPECT_LE(warm, 2 * 256u);
}

}  // namespace
}  // namespace engine
