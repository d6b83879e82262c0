/*
 * Drives DropItem and DropSlot with simulated finger drags and checks when a slot takes an item,
 * refuses it or lets it go. The fixture builds round items and slots in a test engine, and its
 * carry() plays a whole drag from press to release. The slots' accepted and refused events add to
 * two counters on the fixture. The dragging tests step the engine once after building their
 * objects and before the first press.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/input/drag_scene_object.h"
#include "game/input/drop_item.h"
#include "game/input/drop_slot.h"
#include "game/input/touch_handler_extended.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::DropItem;
using game::DropSlot;

namespace {

/// Round things to carry and round slots to drop them in, on a table with no gravity.
class Dropping : public ::testing::Test {
 protected:
  Dropping() { game::TouchHandlerExtended::Init(*e); }

  DropItem* item(const std::string& key, Vec2 at) {
    SceneObject* o = e->createObject("Item-" + key);
    o->transform().setPosition(Vec3(at, 0));
    o->addComponent<CircleCollider2D>()->radius = 0.7f;
    auto* body = o->addComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->linearDrag = 4;
    o->addComponent<game::DragSceneObject>();
    auto* d = o->addComponent<DropItem>();
    d->key = key;
    return d;
  }
  DropSlot* slot(const std::string& key, Vec2 at, bool trigger = true) {
    SceneObject* o = e->createObject("Slot-" + key);
    o->transform().setPosition(Vec3(at, 0));
    auto* mouth = o->addComponent<CircleCollider2D>();
    mouth->radius = 0.8f;
    mouth->isTrigger = trigger;
    auto* s = o->addComponent<DropSlot>();
    s->key = key;
    // Slots of one test share both counters, so a count tells how often something happened but not
    // at which slot.
    s->onAccepted.addListener(nullptr, [this] { ++accepted; });
    s->onRefused.addListener(nullptr, [this] { ++refused; });
    return s;
  }
  // Drags in ten equal moves with an engine step after each: from (-3, -2) to (0, 2) the first
  // move ends at (-2.7, -1.6). Five more steps hold the finger still at the target before it
  // lifts. The start is read once, before the press, because the item itself moves during the
  // drag.
  void carry(DropItem& d, Vec2 to) {
    const Vec2 from = d.object().transform().position().xy();
    e.press(from);
    e->step();
    for (int i = 1; i <= 10; ++i) {
      e.move(from + (to - from) * (static_cast<float>(i) / 10));
      e->step();
    }
    for (int i = 0; i < 5; ++i) e->step();
    e.release(to);
    e->step();
  }

  kestro_test::GameTestEngine e;
  int accepted = 0;
  int refused = 0;
};

}  // namespace

TEST_F(Dropping, AFilledSlotRefusesASecondItemOfItsOwnKey) {
  DropItem* first = item("a", {-3, -2});
  DropItem* second = item("a", {3, -2});
  DropSlot* s = slot("a", {0, 2});
  e->step();
  carry(*first, {0, 2});
  EXPECT_EQ(s->filledBy(), first);
  // Dropped 0.3 off the middle, where the first item already sits, yet still over the slot's mouth
  // of radius 0.8.
  carry(*second, {0.3f, 2});
  EXPECT_FALSE(second->isPlaced());
  EXPECT_EQ(s->filledBy(), first);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(refused, 1);
  e->runFor(1.5);
  EXPECT_GT((second->object().transform().position().xy() - Vec2{0, 2}).length(), 1.0f);
}

TEST_F(Dropping, AnItemDroppedOnAWrongSlotIsPushedBackTowardsItsHome) {
  DropItem* d = item("a", {0, -3});
  slot("b", {0, 2});
  e->step();
  carry(*d, {0.5f, 2.3f});  // off the middle, up and to the right
  e->runFor(0.1);
  // From the drop at (0.5, 2.3) home lies along (-0.5, -5.3), while straight away from the slot's
  // middle would be (0.5, 0.3). The signs of the velocity therefore tell the two directions apart.
  const Vec2 v = d->object().getComponent<Rigidbody2D>()->velocity();
  EXPECT_LT(v.y, 0);
  EXPECT_LT(v.x, 0) << "towards home, not straight away from the slot's middle";
  EXPECT_EQ(refused, 1);
}

TEST_F(Dropping, SendHomeEmptiesTheSlotAndFreesTheItem) {
  DropItem* d = item("a", {-2, -2});
  DropSlot* s = slot("a", {2, 2});
  e->step();
  carry(*d, {2, 2});
  ASSERT_TRUE(s->isFilled());
  d->sendHome(0.5f);
  // No engine step has run since sendHome(), so the slot must be emptied by the call itself and
  // not at the end of the item's way back.
  EXPECT_FALSE(s->isFilled());
  e->runFor(0.5);
  EXPECT_NEAR(d->object().transform().position().x, -2, 1e-3f);
  EXPECT_EQ(d->object().getComponent<Rigidbody2D>()->getBodyType(), BodyType::Dynamic);
  carry(*d, {2, 2});
  EXPECT_TRUE(d->isPlaced());
}

TEST_F(Dropping, PartsMissingInTheSceneAreLoggedAndASolidMouthBecomesATrigger) {
  SceneObject* bare = e->createObject("Bare");
  bare->addComponent<DropItem>();
  e->createObject("NoMouth")->addComponent<DropSlot>();
  DropSlot* solid = slot("a", {0, 0}, false);
  e->step();
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "DropItem on \"Bare\" needs a DragSceneObject"));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "DropSlot on \"NoMouth\" needs a 2D collider"));
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "its collider is made a trigger"));
  EXPECT_TRUE(solid->getComponent<Collider2D>()->isTrigger);
}
