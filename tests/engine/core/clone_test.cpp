/*
 * Checks cloning of object subtrees, reparenting of transforms and lookups by name, tag, path and
 * component type. CloneTest registers Part with the type registry, and that list of fields decides
 * which values instantiate() carries over; a handle into the copied subtree is turned to the copy,
 * while one to an outside object keeps its target. The Transform and Find tests each make an
 * engine of their own and register no types.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

class Part : public Component {
 public:
  int value = 0;
  Handle<SceneObject> inside;   // points into the cloned subtree
  Handle<SceneObject> outside;  // points elsewhere
  int runtimeOnly = 0;          // not registered: a clone starts fresh
  int created = 0;
  void onCreate() override { ++created; }
};

class CloneTest : public ::testing::Test {
 protected:
  CloneTest() {
    // created is left out like runtimeOnly, so a clone counts its own onCreate calls from 0 and
    // not from the template's count.
    e->types()
        .add<Part>("Part")
        .field("value", &Part::value)
        .field("inside", &Part::inside)
        .field("outside", &Part::outside);
  }
  kestro_test::TestEngine e;
};

}  // namespace

TEST_F(CloneTest, CopiesTheSubtreeWithRegisteredValuesAndRemapsInnerReferences) {
  SceneObject* world = e->createObject("World");
  SceneObject* templ = e->createObject("Heart");
  SceneObject* spark = e->createObject("Spark", templ);
  auto* part = templ->addComponent<Part>();
  part->value = 7;
  part->inside = spark->handle();
  part->outside = world->handle();
  part->runtimeOnly = 99;

  SceneObject* copy = e->instantiate(*templ);
  ASSERT_NE(copy, templ);
  EXPECT_EQ(copy->name(), "Heart");
  ASSERT_EQ(copy->childCount(), 1u);
  auto* copied = copy->getComponent<Part>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(copied->inside.get(), copy->child(0));
  EXPECT_EQ(copied->outside.get(), world);
  EXPECT_EQ(copied->runtimeOnly, 0);
  EXPECT_EQ(copied->created, 1) << "an active clone is created inside the call";
}

TEST_F(CloneTest, AnInactiveCloneWaitsForItsFirstActivation) {
  SceneObject* templ = e->createObject("Bubble");
  templ->addComponent<Part>();
  // Switched off before cloning, so the copy starts off as well and its onCreate waits for
  // setActive(true).
  templ->setActive(false);
  SceneObject* copy = e->instantiate(*templ);
  auto* copied = copy->getComponent<Part>();
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copied->created, 0);
  copy->setActive(true);
  EXPECT_EQ(copied->created, 1);
}

TEST_F(CloneTest, UnderAParentKeepsWorldOrLocalPlacementAsAsked) {
  SceneObject* templ = e->createObject("T");
  templ->transform().setPosition({2, 3, 0});
  SceneObject* parent = e->createObject("Parent");
  parent->transform().setPosition({10, 0, 0});

  // true keeps the world position: under a parent at x = 10 the copy still stands at x = 2. With
  // false, further down, 2 is taken as local and the copy lands at 10 + 2 = 12.
  SceneObject* world = e->instantiate(*templ, parent, true);
  EXPECT_EQ(world->transform().position(), (Vec3{2, 3, 0}));
  EXPECT_EQ(world->parent(), parent);
  EXPECT_EQ(parent->child(parent->childCount() - 1), world) << "appended last";

  SceneObject* local = e->instantiate(*templ, parent, false);
  EXPECT_EQ(local->transform().localPosition(), (Vec3{2, 3, 0}));
  EXPECT_EQ(local->transform().position(), (Vec3{12, 3, 0}));
}

TEST(Transform, ReparentingKeepsWorldPlacementOrLocalAsAsked) {
  kestro_test::TestEngine e;
  SceneObject* a = e->createObject("A");
  a->transform().setPosition({1, 1, 0});
  a->transform().setLocalEulerAngles({0, 0, 90});
  a->transform().setLocalScale({2, 2, 1});
  SceneObject* b = e->createObject("B");
  b->transform().setPosition({3, 1, 0});

  // b stays at (3, 1) with world scale 1, so its local values have to undo the parent's turn and
  // doubled scale.
  b->setParent(a, true);
  EXPECT_NEAR(b->transform().position().x, 3, 1e-5);
  EXPECT_NEAR(b->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);

  SceneObject* c = e->createObject("C");
  c->transform().setPosition({1, 0, 0});
  c->setParent(a, false);
  // Local (1, 0) scaled by 2 and turned by 90 degrees from (1, 1).
  EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(c->transform().position().y, 3, 1e-5);
}

TEST(Transform, EulerAnglesReadBackAsTheyWereWritten) {
  kestro_test::TestEngine e;
  SceneObject* a = e->createObject("A");
  a->transform().setLocalEulerAngles({0, 180, 30});
  // One rotation can be written as several sets of angles; exact equality asks for the ones that
  // were set, such as 270 and not -90.
  EXPECT_EQ(a->transform().localEulerAngles(), (Vec3{0, 180, 30}));
  a->transform().setEulerAngles({0, 0, 270});
  EXPECT_EQ(a->transform().eulerAngles(), (Vec3{0, 0, 270}));
}

TEST(Transform, ParentingUnderADescendantIsRefused) {
  kestro_test::TestEngine e;
  SceneObject* a = e->createObject("A");
  SceneObject* b = e->createObject("B", a);
  // The move would make a loop of parents; it throws and leaves b under a.
  EXPECT_THROW(a->setParent(b), std::logic_error);
  EXPECT_EQ(b->parent(), a);
}

TEST(Find, FindsActiveObjectsByNameAndTagAndAnyByPath) {
  kestro_test::TestEngine e;
  SceneObject* grid = e->createObject("IconsGrid");
  SceneObject* hidden = e->createObject("Hidden", grid);
  hidden->setActive(false);
  SceneObject* player = e->createObject("Hero");
  player->setTag("Player");
  EXPECT_EQ(e->findObject("IconsGrid"), grid);
  EXPECT_EQ(e->findObject("Hidden"), nullptr);
  // The path lookup finds Hidden through its parent although it is inactive; the lookup by name
  // passes it over.
  EXPECT_EQ(e->findByPath("IconsGrid/Hidden"), hidden);
  EXPECT_EQ(e->findWithTag("Player"), player);
  EXPECT_EQ(e->findWithTag("Nobody"), nullptr);
}

TEST(Find, TheFirstComponentOfATypeSeesObjectsOfThePersistentScene) {
  kestro_test::TestEngine e;
  struct Game : Component {};
  SceneObject* o = e->createObject("Model");
  Game* g = o->addComponent<Game>();
  o->markPersistent();
  EXPECT_EQ(e->findFirst<Game>(), g);
  // Persistence does not exempt the object from the active rule: once it is switched off, its
  // component is no longer found.
  o->setActive(false);
  EXPECT_EQ(e->findFirst<Game>(), nullptr);
}
