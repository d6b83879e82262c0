/*
 * Tests that a destruction request takes effect at the end of a frame and not inside the call. A
 * Probe component counts its lifecycle calls through pointers to integers owned by the test, so
 * the counts can still be read once the probe is gone. Each test requests destruction, checks what
 * must still hold, then runs a frame and checks again. The integers are declared before the engine
 * so that they outlive it and its components.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

class Probe : public Component {
 public:
  int* destroyed = nullptr;
  int* updates = nullptr;
  int* starts = nullptr;
  bool destroyInCreate = false;
  bool stillRanAfterDestroy = false;

  void onCreate() override {
    if (destroyInCreate) {
      object().destroy();
      // Code after the request goes on safely.
      object().setName(object().name() + "-doomed");
      stillRanAfterDestroy = true;
    }
  }
  void onStart() override {
    if (starts) ++*starts;
  }
  void onUpdate() override {
    if (updates) ++*updates;
  }
  void onDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

}  // namespace

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfterwards) {
  int destroyed = 0;
  int updates = 0;
  kestro_test::TestEngine e;
  SceneObject* o = e->createObject("Doomed");
  Probe* p = o->addComponent<Probe>();
  p->destroyed = &destroyed;
  p->updates = &updates;
  Handle<SceneObject> objectHandle = o->handle();
  Handle<Probe> probeHandle = p;
  e->step();
  EXPECT_EQ(updates, 1);

  o->destroy();
  EXPECT_TRUE(objectHandle);  // still there until the frame ends
  EXPECT_TRUE(o->isDoomed());
  EXPECT_EQ(destroyed, 0);
  e->step();
  EXPECT_EQ(updates, 1) << "a doomed object gets no further steps";
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(probeHandle);
  EXPECT_EQ(e->findObject("Doomed"), nullptr);
}

TEST(Destroy, AnObjectDestroyedInItsCreationStepNeverGetsAFirstFrame) {
  int starts = 0;
  int destroyed = 0;
  kestro_test::TestEngine e;
  SceneObject* o = e->createObject("Copy");
  // Held inactive so that onCreate waits for setActive(true) below; otherwise it would run inside
  // addComponent, before the fields are set.
  o->setActive(false);
  Probe* p = o->addComponent<Probe>();
  p->destroyInCreate = true;
  p->starts = &starts;
  p->destroyed = &destroyed;
  o->setActive(true);
  EXPECT_TRUE(p->stillRanAfterDestroy);
  e->runFrames(2);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(destroyed, 1);
}

TEST(Destroy, DestroyingAParentAndThenItsChildInOneStepIsHarmless) {
  int destroyed = 0;
  kestro_test::TestEngine e;
  SceneObject* parent = e->createObject("Parent");
  SceneObject* child = e->createObject("Child", parent);
  child->addComponent<Probe>()->destroyed = &destroyed;
  parent->addComponent<Probe>()->destroyed = &destroyed;
  parent->destroy();
  child->destroy();
  e->step();
  // The child is doomed twice, through its parent and by its own request, yet each probe must
  // count once: 2, not 3.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(e->findObject("Parent"), nullptr);
}

TEST(Destroy, DestroyingEveryChildWhileWalkingTheChildrenIsHarmless) {
  kestro_test::TestEngine e;
  SceneObject* parent = e->createObject("Parent");
  for (int i = 0; i < 5; ++i) e->createObject("C" + std::to_string(i), parent);
  // The loop relies on destroy leaving the child list alone until the frame ends. If children left
  // at once, the index would skip every second one.
  for (std::size_t i = 0; i < parent->childCount(); ++i) parent->child(i)->destroy();
  EXPECT_EQ(parent->childCount(), 5u);
  e->step();
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST(Destroy, ASingleComponentCanBeDestroyed) {
  int destroyed = 0;
  kestro_test::TestEngine e;
  SceneObject* o = e->createObject("O");
  Probe* p = o->addComponent<Probe>();
  p->destroyed = &destroyed;
  e->destroy(*p);
  // Lookup stops finding the component right after the request, while onDestroy is only counted
  // after the step.
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  e->step();
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(o->components().empty());
}
