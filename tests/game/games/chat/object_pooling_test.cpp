/*
 * Builds a small scene around a MessagePool and checks how it fills, serves, grows and empties its
 * tagged lists. The pool keeps no record of what it has handed out: an object is free whenever it
 * is inactive in the hierarchy, so a caller claims one by activating it and gives it back by
 * deactivating it. The lists are filled on the first frame, which is why the fixture steps once
 * before it returns the pool.
 */
#include <gtest/gtest.h>

#include "game/games/chat/message_pool.h"
#include "tests/support/game_test_engine.h"

#include "engine/core/scene_manager.h"

using engine::SceneObject;
using game::MessagePool;

namespace {

class Pool : public ::testing::Test {
 protected:
  /// A scene with a pool of `size` copies of "Template" under tag "a", the given growth
  /// settings, and the pool's home "Home".
  MessagePool& make(int size, bool grow = false, int max = 0, const std::string& extra = "") {
    // The text in extra is spliced in right after the first entry of the pools array, so it must
    // begin with a comma to keep the JSON valid.
    const std::string json = R"({"objects": [
      {"name": "Home"},
      {"name": "Templates", "active": false, "children": [
        {"name": "Template", "position": [1, 2, 0], "children": [{"name": "Part"}]}]},
      {"name": "Pool", "position": [5, 0, 0], "components": [{"type": "MessagePool",
        "objectParent": "Home", "CanSpawnNews": )" +
                             std::string(grow ? "true" : "false") + R"(, "MaxSpawnersNews": )" +
                             std::to_string(max) +
                             R"(, "pools": [{"tag": "a", "Template": "Templates/Template",
                                             "sinze": )" +
                             std::to_string(size) + "}" + extra + "]}]}]}";
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(engine::Json::parse(json), "PoolTest"));
    e->step();
    return *e->findByPath("Pool")->getComponent<MessagePool>();
  }
  /// Takes an object and activates it, as a caller does.
  static SceneObject* take(MessagePool& pool, const std::string& tag = "a") {
    SceneObject* o = pool.GetObjPool(tag);
    if (o) {
      // GetObjPool leaves activation to the caller; without the call below, the next request would
      // get this same object.
      EXPECT_FALSE(o->activeInHierarchy());
      o->setActive(true);
    }
    return o;
  }
  kestro_test::GameTestEngine e;
};

}  // namespace

TEST_F(Pool, FillsOnItsFirstFrameUnderItsHomeKeepingTheTemplatesPlacement) {
  MessagePool& pool = make(3);
  ASSERT_EQ(pool.poolDictionary.at("a").size(), 3u);
  for (const auto& o : pool.poolDictionary.at("a")) {
    EXPECT_EQ(o->parent(), e->findByPath("Home"));
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().position(), engine::Vec3(6, 2, 0));  // pool (5,0) + local (1,2)
    EXPECT_EQ(o->childCount(), 1u);
  }
}

TEST_F(Pool, ServesEachFreeObjectOnceThenNothingUntilOneIsGivenBack) {
  MessagePool& pool = make(3);
  SceneObject* a = take(pool);
  SceneObject* b = take(pool);
  SceneObject* c = take(pool);
  EXPECT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(pool.GetObjPool("a"), nullptr);
  b->setActive(false);
  EXPECT_EQ(pool.GetObjPool("a"), b);
  // An exhausted tag is an ordinary result that returns null without a log line, unlike an unknown
  // tag.
  EXPECT_TRUE(e.logged().lines().empty());
}

TEST_F(Pool, AnObjectHandedOutButNotActivatedIsHandedOutAgain) {
  MessagePool& pool = make(3);
  SceneObject* first = pool.GetObjPool("a");
  EXPECT_EQ(pool.GetObjPool("a"), first);
}

TEST_F(Pool, AnObjectUnderAnInactiveParentIsFree) {
  MessagePool& pool = make(1);
  SceneObject* o = take(pool);
  // The object's own flag stays on, but its new parent is inactive. Freedom is judged over the
  // whole parent chain, so this alone makes the object available again.
  o->setParent(e->findByPath("Templates"), true);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(pool.GetObjPool("a"), o);
}

TEST_F(Pool, GrowsOneCopyAtATimeUpToItsMaximum) {
  MessagePool& pool = make(3, true, 5);
  // The maximum counts the whole list, not just the growth: 3 copies at the start plus 2 grown
  // ones make 5, and the sixth request gets null.
  for (int i = 0; i < 5; ++i) EXPECT_NE(take(pool), nullptr) << i;
  EXPECT_EQ(pool.poolDictionary.at("a").size(), 5u);
  EXPECT_EQ(pool.GetObjPool("a"), nullptr);
  const auto& list = pool.poolDictionary.at("a");
  // Index 3 is the first copy made by growth; it gets the same home as the initial ones.
  EXPECT_EQ(list[3]->parent(), e->findByPath("Home"));
}

TEST_F(Pool, APoolCreatedEmptyGrowsFromItsTemplate) {
  // With no copy in the list to clone, growth has to start from the template itself, and the
  // maximum of 2 still applies.
  MessagePool& pool = make(0, true, 2);
  SceneObject* o = take(pool);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Template");
  EXPECT_NE(take(pool), nullptr);
  EXPECT_EQ(take(pool), nullptr);
}

TEST_F(Pool, AnUnknownTagIsLoggedWithTheTagAppended) {
  MessagePool& pool = make(1);
  EXPECT_EQ(pool.GetObjPool("7"), nullptr);
  EXPECT_TRUE(e.logged().contains("Error pooling no contine7"));
}

TEST_F(Pool, ARepeatedTagIsLoggedAndLeftOut) {
  MessagePool& pool =
      make(2, false, 0, R"(, {"tag": "a", "Template": "Templates/Template", "sinze": 4})");
  // The first entry wins: its 2 copies stay, and the 4 of the second entry are neither added nor
  // put in their place.
  EXPECT_EQ(pool.poolDictionary.at("a").size(), 2u);
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "repeats the tag \"a\""));
}

TEST_F(Pool, DeactiveAllFreesEverythingAndDestroyAllEmptiesThePool) {
  MessagePool& pool = make(2);
  take(pool);
  take(pool);
  pool.DeactiveAll();
  EXPECT_NE(pool.GetObjPool("a"), nullptr);
  const engine::Handle<SceneObject> kept(pool.GetObjPool("a"));
  pool.DestroyAll();
  // The handle is checked after a frame has passed, which gives the destruction time to finish.
  // The tag is gone as well, so a later request yields null.
  e->step();
  EXPECT_FALSE(kept);
  EXPECT_TRUE(pool.poolDictionary.empty());
  EXPECT_EQ(pool.GetObjPool("a"), nullptr);
}
