/*
 * Checks a heart that floats upward: it joins its engine's count on its first frame and leaves it
 * once however it ends, it rises at a known speed, and a burst reports where it happened. The
 * fixture makes hearts in a bare test engine and the tests step the frames by hand. Most tests
 * step once before they act, because the count and the random wind come only with that first
 * frame.
 */
#include <gtest/gtest.h>

#include "game/games/chat/heart.h"
#include "tests/support/game_test_engine.h"

#include "engine/core/scene_manager.h"

using engine::SceneObject;
using game::Heart;

namespace {

class Hearts : public ::testing::Test {
 protected:
  Heart& heart(engine::Vec3 at, SceneObject* parent = nullptr) {
    SceneObject* o = e->createObject("Heart", parent);
    o->transform().setPosition(at);
    return *o->addComponent<Heart>();
  }
  kestro_test::GameTestEngine e;
};

enum class Ending { Limit, Burst, ParentDestroyed, SceneLeft, BurstThenParentDestroyed };

class HeartEndings : public Hearts, public ::testing::WithParamInterface<Ending> {};

}  // namespace

TEST_P(HeartEndings, EveryEndingLowersTheCountExactlyOnce) {
  SceneObject* parent = e->createObject("Hearts");
  Heart& h = heart({0, 0, 0}, parent);
  Heart& other = heart({0, 0, 0}, e->createObject("Elsewhere"));
  // The high limit keeps this second heart alive, so the count must end at 1. If one ending
  // lowered the count twice, it would read 2 - 2 = 0 instead.
  other.setLimitY(1000);
  e->step();
  ASSERT_EQ(Heart::quantity(*e), 2);
  switch (GetParam()) {
    case Ending::Limit:
      h.setLimitY(-1);
      break;
    case Ending::Burst:
      h.burst();
      break;
    case Ending::ParentDestroyed:
      parent->destroy();
      break;
    case Ending::SceneLeft:
      // Loading an empty scene takes both hearts away, so the expected count is 0 here and the
      // case returns before the shared check for 1 below.
      e->sceneManager().loadSceneFromJson(engine::Json::parse(R"({"objects": []})"), "Empty");
      EXPECT_EQ(Heart::quantity(*e), 0);
      return;
    case Ending::BurstThenParentDestroyed:
      h.burst();
      h.burst();
      parent->destroy();
      break;
  }
  e->step();
  e->step();
  EXPECT_EQ(Heart::quantity(*e), 1);
}

INSTANTIATE_TEST_SUITE_P(Hearts, HeartEndings,
                         ::testing::Values(Ending::Limit, Ending::Burst, Ending::ParentDestroyed,
                                           Ending::SceneLeft, Ending::BurstThenParentDestroyed));

TEST_F(Hearts, AHeartDestroyedBeforeItsFirstFrameWasNeverCounted) {
  Heart& h = heart({0, 0, 0});
  h.object().destroy();
  e->step();
  EXPECT_EQ(Heart::quantity(*e), 0);
}

TEST_F(Hearts, AHeartWithNoWindFromMinusFiveReachesLimitTenAfterAboutFiveAndAHalfSeconds) {
  Heart& h = heart({0, -5, 0});
  h.setLimitY(10);
  const engine::Handle<Heart> handle(&h);
  e->step();
  // These are set after the first step because that frame draws the wind and would overwrite them.
  h.wind = {};
  h.vMove = {0, Heart::riseSpeed, 0};
  // The way from -5 to 10 is 15 units. Still alive after 5.4 s and gone by 5.57 s brackets the
  // rise at roughly 2.7 to 2.8 units per second.
  e->runFor(5.4);
  EXPECT_TRUE(handle);
  e->runFor(0.17);
  EXPECT_FALSE(handle);
  EXPECT_EQ(Heart::quantity(*e), 0);
}

TEST_F(Hearts, DrawsItsWindAndRockingOnItsFirstFrameAndRocksWithTheSharedPhase) {
  Heart& h = heart({0, 0, 0});
  h.setLimitY(1000);
  e->step();
  EXPECT_GE(h.wind.x, -0.75f);
  EXPECT_LE(h.wind.x, 0.75f);
  EXPECT_EQ(h.vMove.y, Heart::riseSpeed);
  EXPECT_GE(h.rotateAmount, 10.1f);
  EXPECT_LE(h.rotateAmount, 20.1f);
  e->runFrames(10);
  // The phase comes from the engine's time alone, so hearts rock in step; only the width of the
  // swing is the heart's own.
  const float expected =
      static_cast<float>(std::sin(e->time().time() * Heart::rotateSpeed)) * h.rotateAmount;
  EXPECT_NEAR(h.angle, expected, 1e-4);
}

TEST_F(Hearts, BurstingReportsItsPositionOnceAndABurstWithoutCallbackIsSilent) {
  Heart& h = heart({1.5f, -2, 0});
  h.setLimitY(1000);
  Heart& quiet = heart({0, 0, 0});
  quiet.setLimitY(1000);
  e->step();
  int calls = 0;
  engine::Vec2 where{};
  h.setOnBurst([&](engine::Vec2 p) {
    ++calls;
    where = p;
  });
  const engine::Vec3 p = h.transform().position();
  h.burst();
  // The heart still exists until the frame runs, so a second burst in the same frame must be
  // ignored for the callback count to stay at 1.
  h.burst();
  quiet.burst();
  e->step();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(where.x, p.x);
  EXPECT_FLOAT_EQ(where.y, p.y);
  EXPECT_EQ(Heart::quantity(*e), 0);
}

TEST_F(Hearts, ABurstCallbackThatFailsStillRemovesTheHeart) {
  Heart& h = heart({0, 0, 0});
  const engine::Handle<Heart> handle(&h);
  e->step();
  h.setOnBurst([](engine::Vec2) { throw std::runtime_error("no sound"); });
  h.burst();
  e->step();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "no sound"));
}

TEST_F(Hearts, TwelveHeartsRaiseTheCountByTwelveOnTheirFirstFrames) {
  for (int i = 0; i < 12; ++i) heart({0, 0, 0}).setLimitY(1000);
  EXPECT_EQ(Heart::quantity(*e), 0);
  e->step();
  EXPECT_EQ(Heart::quantity(*e), 12);
  e->sceneManager().loadSceneFromJson(engine::Json::parse(R"({"objects": []})"), "Empty");
}

TEST(HeartCount, BelongsToItsEngineSoTwoEnginesCountApart) {
  kestro_test::GameTestEngine first;
  kestro_test::GameTestEngine second;
  first->createObject("Heart")->addComponent<Heart>()->setLimitY(1000);
  first->step();
  second->step();
  EXPECT_EQ(Heart::quantity(*first), 1);
  EXPECT_EQ(Heart::quantity(*second), 0);
}
