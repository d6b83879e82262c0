/*
 * Plays short animations on a small bone chain and checks the pose, the track entries and the log
 * as game time passes. The expected angles follow from the data: "ramp" turns the bone from 0 to
 * 100 degrees in one second, while "zero" and "ninety" hold still at those angles. A test starts
 * one with play(), may switch through the component or its state, and advances the engine, since
 * the pose follows at the next frame and not at the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/type_registry.h"
#include "engine/skeleton/animation_state.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using namespace engine;
using skeleton_test::chainData;
using skeleton_test::SkeletonTest;

TEST_F(SkeletonTest, AnAnimationPlaysFromCreationOnGameTime) {
  SkeletalAnimation* a = play(chainData(), "ramp");
  EXPECT_EQ(a->currentAnimation(), "ramp");
  EXPECT_FLOAT_EQ(midRotation(*a), 0);
  e->runFor(0.25);
  EXPECT_NEAR(midRotation(*a), 25, 1e-2f);
}

TEST_F(SkeletonTest, ANonLoopingAnimationCompletesOnItsLastFrameAndHoldsItsEnd) {
  SkeletalAnimation* a = play(chainData(), "ramp", /*loop=*/false);
  // 59 frames reach 59/60 s, just short of the end; the next step lands on 1 s.
  e->runFrames(59);
  EXPECT_FALSE(a->state().current(0)->isComplete());
  e->step();
  EXPECT_TRUE(a->state().current(0)->isComplete());
  e->runFor(0.5);
  EXPECT_NEAR(midRotation(*a), 100, 1e-3f);
}

TEST_F(SkeletonTest, ALoopingAnimationStartsOverAfterItsEnd) {
  SkeletalAnimation* a = play(chainData(), "ramp", /*loop=*/true);
  // 1.5 s is one full pass and half of the next, so the angle is back at 50. The entry stays
  // complete once its first pass has ended.
  e->runFor(1.5);
  EXPECT_TRUE(a->state().current(0)->isComplete());
  EXPECT_NEAR(midRotation(*a), 50, 1e-2f);
}

TEST_F(SkeletonTest, SwitchingWithAOneSecondMixBlendsIntoTheNewAnimation) {
  SkeletalAnimation* a = play(chainData(), "zero");
  e->runFor(0.5);
  TrackEntry* entry = a->state().setAnimation(0, "ninety", true);
  ASSERT_NE(entry, nullptr);
  // Setting the duration after setAnimation still works, as long as it happens before the next
  // frame. Halfway through the one second mix both animations weigh one half: 0.5 * 0 + 0.5 * 90 =
  // 45.
  entry->mixDurationSeconds = 1;
  e->runFor(0.5);
  EXPECT_NEAR(midRotation(*a), 45, 0.01f);
  EXPECT_NE(entry->mixingFrom(), nullptr);
  // This brings the mix to its full second: the old entry is let go in the same frame that reaches
  // 90, and the step after it shows no jump.
  e->runFor(0.5);
  EXPECT_EQ(entry->mixingFrom(), nullptr);
  EXPECT_FLOAT_EQ(midRotation(*a), 90);
  e->step();
  EXPECT_FLOAT_EQ(midRotation(*a), 90);
}

TEST_F(SkeletonTest, WithoutAMixTheNewAnimationTakesOverOnTheNextFrame) {
  SkeletalAnimation* a = play(chainData(), "zero");
  e->step();
  a->setAnimation("ninety");
  EXPECT_FLOAT_EQ(a->state().current(0)->mixDurationSeconds, 0);
  e->step();
  EXPECT_FLOAT_EQ(midRotation(*a), 90);
}

TEST_F(SkeletonTest, TheDataDefaultMixAppliesWhenNoneIsSet) {
  auto json = nlohmann::json::parse(skeleton_test::kChainSkeleton);
  json["mix"]["default"] = 0.5;
  json["mix"]["pairs"] =
      nlohmann::json::array({{{"from", "zero"}, {"to", "ramp"}, {"duration", 0.25}}});
  SkeletalAnimation* a = play(parseSkeletonData(json, "test/mixed"), "zero");
  // The order of these calls matters, since the mix is looked up from the animation current at
  // that moment. The first two switches have no pair and take the default 0.5; by the third,
  // "zero" is current, so the zero to ramp pair gives 0.25.
  EXPECT_FLOAT_EQ(a->state().setAnimation(0, "ninety", true)->mixDurationSeconds, 0.5f);
  EXPECT_FLOAT_EQ(a->state().setAnimation(0, "zero", true)->mixDurationSeconds, 0.5f);
  EXPECT_FLOAT_EQ(a->state().setAnimation(0, "ramp", true)->mixDurationSeconds, 0.25f);
}

TEST_F(SkeletonTest, AnUnknownAnimationNameLogsAnErrorAndKeepsTheCurrentOne) {
  SkeletalAnimation* a = play(chainData(), "ramp");
  e->runFor(0.5);
  EXPECT_EQ(a->state().setAnimation(0, "dance", true), nullptr);
  a->setAnimation("dance");
  // Scene events reach it by the operation's registered name too.
  EXPECT_TRUE(e->types().callOperation(*a, "setAnimation", std::string("dance")));
  // One error for each of the three ways of asking: the state, the component and the named
  // operation.
  EXPECT_EQ(e.logged().count(LogLevel::Error,
                             "has no animation \"dance\"; known: ninety, ramp, steps, zero"),
            3);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "keeps playing \"ramp\""));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "Hero (SkeletalAnimation)"));
  EXPECT_EQ(a->currentAnimation(), "ramp");
  // The failed requests neither restart nor pause "ramp", which goes on from 0.5 s to 0.75 s and
  // so to 75 degrees.
  e->runFor(0.25);
  EXPECT_NEAR(midRotation(*a), 75, 0.02f);
}

TEST_F(SkeletonTest, FindingAnAnimationInTheDataMayFindNone) {
  SkeletalAnimation* a = play(chainData(), "zero");
  EXPECT_NE(a->state().data().findAnimation("ramp"), nullptr);
  EXPECT_EQ(a->state().data().findAnimation("idle-keyboard"), nullptr);
}

TEST_F(SkeletonTest, WithoutSkeletonDataItPlaysNothingAndSaysWhatIsMissing) {
  SkeletalAnimation* a = play(nullptr, "idle");
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "set skeletonData"));
  EXPECT_EQ(a->currentAnimation(), "");
  // Frames must still run without a skeleton to pose.
  e->runFor(0.1);
}

TEST_F(SkeletonTest, AnEntryMadeAgainAfterItsMixStartsAfreshWithNothingOfTheOldOne) {
  SkeletalAnimation* a = play(chainData(), "zero");
  TrackEntry* first = a->state().current(0);
  // Unusual values mark the first entry, so that any of them turning up in the third would show.
  first->timeScale = 3;
  first->mixDurationSeconds = 0.75f;
  e->runFor(0.5);
  TrackEntry* second = a->state().setAnimation(0, "ramp", false);
  second->mixDurationSeconds = 0.25f;
  e->runFor(0.5);  // the mix is over: the first entry is done with
  ASSERT_EQ(second->mixingFrom(), nullptr);
  TrackEntry* third = a->state().setAnimation(0, "ninety", true);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->animationName(), "ninety");
  EXPECT_FLOAT_EQ(third->timeScale, 1);
  EXPECT_FLOAT_EQ(third->mixDurationSeconds, 0);
  EXPECT_FLOAT_EQ(third->trackTimeSeconds(), 0);
  EXPECT_FLOAT_EQ(third->mixTimeSeconds(), 0);
  EXPECT_TRUE(third->loop);
  // Even with a mix of zero length the entry before it is linked until the next frame, which then
  // shows 90 at once.
  EXPECT_EQ(third->mixingFrom(), second);
  e->step();
  EXPECT_FLOAT_EQ(midRotation(*a), 90);
  // Clearing leaves the track with no entry, and an animation set afterwards begins at time 0.
  a->state().clearTracks();
  e->step();
  EXPECT_EQ(a->state().current(0), nullptr);
  EXPECT_NE(a->state().setAnimation(0, "ramp", true), nullptr);
  EXPECT_FLOAT_EQ(a->state().current(0)->trackTimeSeconds(), 0);
}

// Made before the engine's first frame, as the objects of the first scene are: frame n
// (from 0) plays the animation at n/60 s, as a tween made then would stand.
TEST(SkeletonBeforeTheFirstFrame, StandsAtItsStartInTheFirstFrameAndKeepsToTheClock) {
  kestro_test::TestEngine e;
  installSkeletons(*e);
  // The fields are filled in before the component is attached, as it has no animation to start
  // otherwise. The object takes ownership, and the raw pointer just observes it.
  auto c = std::make_unique<SkeletalAnimation>();
  c->skeletonData = {"test/chain", chainData()};
  c->animationName = "ramp";
  c->loop = false;
  auto* a = static_cast<SkeletalAnimation*>(e->createObject("Hero")->attachComponent(std::move(c)));
  e->step();  // frame 0, at 0 s
  EXPECT_FLOAT_EQ(a->skeleton().pose().bones[1].rotation, 0);
  e->runFrames(15);  // frame 15, at 0.25 s
  EXPECT_NEAR(a->skeleton().pose().bones[1].rotation, 25, 1e-2f);
  e->runFrames(44);  // frame 59
  EXPECT_FALSE(a->state().current(0)->isComplete());
  e->step();  // frame 60, at 1 s: the first that reaches its end
  EXPECT_TRUE(a->state().current(0)->isComplete());
}
