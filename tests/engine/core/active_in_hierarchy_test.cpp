/*
 * Checks that an object's active state in the hierarchy stays right as flags, parents and the
 * scene's loaded state change. The fixture builds a chain, n0 down to n4, and a separate root; the
 * tests change something higher up and read the answer further down, often at the leaf n4.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

// The answer is kept, not walked: it must follow every change that affects it, down the
// whole subtree and up from any parent.
class ActiveInHierarchy : public ::testing::Test {
 protected:
  ActiveInHierarchy() {
    e->runFrames(1);
    SceneObject* parent = nullptr;
    for (int i = 0; i < 5; ++i) {
      chain.push_back(e->createObject("n" + std::to_string(i), parent));
      parent = chain.back();
    }
    other = e->createObject("other");
  }
  bool leaf() const { return chain.back()->activeInHierarchy(); }

  kestro_test::TestEngine e;
  std::vector<SceneObject*> chain;
  SceneObject* other = nullptr;
};

TEST_F(ActiveInHierarchy, FollowsEveryFlagUpTheChain) {
  EXPECT_TRUE(leaf());
  for (SceneObject* o : chain) {
    o->setActive(false);
    EXPECT_FALSE(leaf()) << o->name();
    // Switching off n0 or n1 must turn n1 off, while a change below it must not travel up.
    EXPECT_EQ(chain[1]->activeInHierarchy(), o != chain[0] && o != chain[1]) << o->name();
    o->setActive(true);
    EXPECT_TRUE(leaf()) << o->name();
  }
  chain[1]->setActive(false);
  chain[3]->setActive(false);
  // n1 comes back on while n3 is still off, so the change has to stop at n3: n2 turns active and
  // the leaf does not.
  chain[1]->setActive(true);
  EXPECT_FALSE(leaf());
  EXPECT_TRUE(chain[2]->activeInHierarchy());
  chain[3]->setActive(true);
  EXPECT_TRUE(leaf());
}

TEST_F(ActiveInHierarchy, FollowsANewParent) {
  other->setActive(false);
  chain[2]->setParent(other);
  EXPECT_FALSE(chain[2]->activeInHierarchy());
  EXPECT_FALSE(leaf());
  other->setActive(true);
  EXPECT_TRUE(leaf());
  // From here n3 is a root, so switching off other reaches n2 but no longer the leaf.
  chain[3]->setParent(nullptr);
  other->setActive(false);
  EXPECT_TRUE(leaf()) << "a root of a loaded scene under no inactive parent";
  EXPECT_FALSE(chain[2]->activeInHierarchy());
}

TEST_F(ActiveInHierarchy, ObjectsMadeUnderAnInactiveParentStartInactive) {
  chain[0]->setActive(false);
  SceneObject* made = e->createObject("made", chain[4]);
  EXPECT_FALSE(made->activeInHierarchy());
  // n1's own flag is on and only n0 above it is off, so the copy is active under other; the
  // inherited state is not copied along.
  SceneObject* copy = e->instantiate(*chain[1], other);
  EXPECT_TRUE(copy->activeInHierarchy());
  ASSERT_EQ(copy->childCount(), 1u);
  EXPECT_TRUE(copy->child(0)->activeInHierarchy());
  chain[0]->setActive(true);
  EXPECT_TRUE(made->activeInHierarchy());
}

TEST_F(ActiveInHierarchy, ObjectsOfAnUnloadedSceneAreInactive) {
  Scene* scene = chain[0]->scene();
  ASSERT_NE(scene, nullptr);
  scene->setLoaded(false);
  EXPECT_FALSE(leaf());
  EXPECT_FALSE(other->activeInHierarchy());
  scene->setLoaded(true);
  EXPECT_TRUE(leaf());
}

TEST(ActiveInHierarchyDepth, ADeepChainAnswersWithoutWalkingIt) {
  kestro_test::TestEngine e;
  e->runFrames(1);
  SceneObject* root = e->createObject("root");
  SceneObject* o = root;
  for (int i = 0; i < 2000; ++i) o = e->createObject("n", o);
  EXPECT_TRUE(o->activeInHierarchy());
  root->setActive(false);
  EXPECT_FALSE(o->activeInHierarchy());
  root->setActive(true);
  EXPECT_TRUE(o->activeInHierarchy());
}

}  // namespace
