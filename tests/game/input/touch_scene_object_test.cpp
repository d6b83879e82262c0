/*
 * Checks when TouchSceneObject counts as entered or left as fingers press, slide, lift, are
 * canceled or meet UI. The fixture wires each touchable box to a Counter on the same object, so
 * enter and leave events can be counted per box. Objects share a list of held fingers: while one
 * holds a finger, no other can be entered by it. This list belongs to an engine, which the last
 * test proves by running two side by side.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/input/touch_event.h"
#include "game/input/touch_handler_extended.h"
#include "game/input/touch_scene_object.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::TouchSceneObject;

namespace {

/// Counts what the touchable objects of a test fire.
class Counter : public Component {
 public:
  int touched = 0;
  int offTouched = 0;
  void onTouched() { ++touched; }
  void onOffTouched() { ++offTouched; }
};

class Touchables : public ::testing::Test {
 protected:
  Touchables() {
    // The events call the counter by operation name, so the type and both names are registered
    // before touchable() wires them.
    e->types()
        .add<Counter>("Counter")
        .operation("onTouched", &Counter::onTouched)
        .operation("onOffTouched", &Counter::onOffTouched);
    game::TouchHandlerExtended::Init(*e);
  }

  /// A touchable box of size 2 at a world point, wired to its own counter.
  TouchSceneObject* touchable(const std::string& name, Vec2 at, bool fromOut = true) {
    SceneObject* o = e->createObject(name);
    o->transform().setPosition(Vec3(at, 0));
    o->addComponent<BoxCollider2D>()->size = {2, 2};
    auto* counter = o->addComponent<Counter>();
    auto* t = o->addComponent<TouchSceneObject>();
    // Decides whether a finger that went down elsewhere may enter by sliding onto the box.
    t->touchFromOut = fromOut;
    t->onTouched.addCall({counter, "onTouched", {}});
    t->offTouched.addCall({counter, "onOffTouched", {}});
    return t;
  }
  static Counter& counterOf(TouchSceneObject* t) { return *t->object().getComponent<Counter>(); }

  kestro_test::GameTestEngine e;
};

}  // namespace

TEST_F(Touchables, ATouchOnTheColliderEntersAndLiftingAnywhereLeaves) {
  auto* a = touchable("A", {0, 0});
  e->step();
  e.press({0.5f, 0.5f});
  e->step();
  EXPECT_TRUE(a->isTouched());
  EXPECT_EQ(counterOf(a).touched, 1);
  e.move({4, 4});
  e->step();
  EXPECT_EQ(counterOf(a).offTouched, 1) << "sliding off leaves";
  e.move({0, 0});
  e->step();
  EXPECT_EQ(counterOf(a).touched, 2) << "sliding back enters again";
  // Lifts outside the box, which reaches from -1 to 1, while the object is still touched from the
  // last move. The leave must come although the finger does not end on the object.
  e.release({4, -4});
  e->step();
  e->step();
  EXPECT_EQ(counterOf(a).offTouched, 2);
  EXPECT_FALSE(a->isTouched());
  EXPECT_TRUE(game::TouchHandlerInterface::heldFingers(*e).empty());
}

TEST_F(Touchables, OnOverlappingObjectsOnlyTheReportedOneEnters) {
  auto* under = touchable("Under", {0, 0});
  auto* over = touchable("Over", {0.5f, 0});
  e->step();
  // x 0.2 lies in both boxes, as Under reaches from -1 to 1 and Over from -0.5 to 1.5.
  e.press({0.2f, 0});
  e->step();
  EXPECT_EQ(counterOf(under).touched + counterOf(over).touched, 1);
  EXPECT_EQ(counterOf(over).touched, 1) << "the collider added last is the one reported";
}

TEST_F(Touchables, AFingerFromEmptySpaceEntersOnlyWhenTouchFromOutIsSet) {
  auto* yes = touchable("Yes", {-3, 0}, true);
  auto* no = touchable("No", {3, 0}, false);
  e->step();
  // Both fingers start at x 0, clear of the boxes, which begin 2 units to either side, so each can
  // enter only by sliding in.
  e.press({0, 3}, 0);
  e.press({0, -3}, 1);
  e->step();
  e.move({-3, 0}, 0);
  e.move({3, 0}, 1);
  e->step();
  EXPECT_EQ(counterOf(yes).touched, 1);
  EXPECT_EQ(counterOf(no).touched, 0);
}

TEST_F(Touchables, ASecondFingerOnATouchedObjectChangesNothing) {
  auto* a = touchable("A", {0, 0});
  e->step();
  e.press({0, 0}, 0);
  e->step();
  e.press({0.3f, 0.3f}, 1);
  e->step();
  e.release({0.3f, 0.3f}, 1);
  e->step();
  EXPECT_EQ(counterOf(a).touched, 1);
  EXPECT_EQ(counterOf(a).offTouched, 0);
  // This is the id of the holding finger, not a count: finger 0 still holds the object after
  // finger 1 has come and gone.
  EXPECT_EQ(a->fingerHeld(), 0);
}

TEST_F(Touchables, AColliderOnAChildDoesNotMakeTheParentReact) {
  SceneObject* parent = e->createObject("Parent");
  auto* t = parent->addComponent<TouchSceneObject>();
  SceneObject* child = e->createObject("Child", parent);
  // The box is on the child alone; the parent with the TouchSceneObject has no collider of its
  // own.
  child->addComponent<BoxCollider2D>()->size = {2, 2};
  e->step();
  e.press({0, 0});
  e->step();
  EXPECT_FALSE(t->isTouched());
}

TEST_F(Touchables, DestroyingATouchedObjectReleasesItsFingerWithoutLeaving) {
  auto* a = touchable("A", {0, 0});
  auto* b = touchable("B", {3, 0});
  e->step();
  e.press({0, 0});
  e->step();
  Counter& ca = counterOf(a);
  const int offBefore = ca.offTouched;
  a->object().destroy();
  e->step();
  EXPECT_EQ(offBefore, 0);
  EXPECT_TRUE(game::TouchHandlerInterface::heldFingers(*e).empty());
  // The finger is still down from the press on A. B can be entered by sliding because touchable()
  // sets touchFromOut unless told otherwise.
  e.move({3, 0});
  e->step();
  EXPECT_EQ(counterOf(b).touched, 1) << "the finger is free for other objects";
}

TEST_F(Touchables, ACanceledTouchLeavesTheObjectHeldUntilThatFingerMovesOffOrEnds) {
  auto* a = touchable("A", {0, 0});
  auto* b = touchable("B", {3, 0});
  e->step();
  e.press({0, 0});
  e->step();
  // The dispatcher sends no event for a canceled touch, so A is not told and keeps finger 0.
  e.inject().cancel(0);
  e->step();
  EXPECT_TRUE(a->isTouched());
  e.press({3, 0});  // the same finger id again
  e->step();
  EXPECT_EQ(counterOf(b).touched, 0) << "finger 0 is still held by A";
  // This is the first event to show A that its finger is elsewhere. A lets go in this frame, and B
  // enters in the next, which is why another step follows before B is checked.
  e.move({3.2f, 0});
  e->step();
  EXPECT_FALSE(a->isTouched());
  e->step();
  EXPECT_EQ(counterOf(b).touched, 1);
}

TEST_F(Touchables, ATouchUnderAUiElementIsIgnoredUnlessThroughUiIsSet) {
  auto* a = touchable("A", {0, 0});
  e.coverScreenWithUi();
  e->step();
  e.press({0, 0});
  e->step();
  EXPECT_FALSE(a->isTouched());
  // Lifts first, so that the second try is a new press made after the setting has changed.
  e.release({0, 0});
  e->step();
  a->setThroughUI(true);
  e.press({0, 0});
  e->step();
  EXPECT_TRUE(a->isTouched());
}

TEST(TouchEventComponent, ReactsToAnyObjectOfTheSameNameAndClicksOnReleaseOverIt) {
  kestro_test::GameTestEngine e;
  e->types().add<Counter>("Counter").operation("onTouched", &Counter::onTouched);
  SceneObject* listener = e->createObject("Star");
  auto* counter = listener->addComponent<Counter>();
  // The listener has no collider and stands at the origin, so the tap at (3, 0) can reach it only
  // through the name it shares with the twin.
  auto* te = listener->addComponent<game::TouchEvent>();
  te->onTouchClick.addCall({counter, "onTouched", {}});
  SceneObject* twin = e->createObject("Star");  // same name, elsewhere
  twin->transform().setPosition({3, 0, 0});
  twin->addComponent<BoxCollider2D>()->size = {1, 1};
  e->step();
  e.press({3, 0});
  e->step();
  e.release({3, 0});
  e->step();
  e->step();
  EXPECT_EQ(counter->touched, 1);
}

TEST_F(Touchables, EachFingerIsTestedForUiAtItsOwnPointNotAtThePrimaryOne) {
  auto* left = touchable("Left", {-3, 0});
  auto* right = touchable("Right", {3, 0});
  SceneObject* panel = e.coverScreenWithUi();
  panel->getComponent<RectTransform>()->setAnchors({0, 0}, {0.5f, 1});  // the left half
  e->step();
  struct Case {
    Vec2 primary;
    Vec2 second;
  };
  // Swaps which finger is over the panel. If the UI test used the primary finger's point for both,
  // one case would block the clear finger and the other would let the covered one through.
  for (const Case& c : {Case{{-3, 0}, {3, 0}}, Case{{3, 0}, {-3, 0}}}) {
    e.press(c.primary, 0);
    e.press(c.second, 1);
    e->step();
    EXPECT_FALSE(left->isTouched()) << "the finger on the left is under the UI";
    EXPECT_TRUE(right->isTouched()) << "the finger on the right is clear of it";
    e.release(c.primary, 0);
    e.release(c.second, 1);
    e->step();
    // The second step puts a frame without touches between the cases, so the next one starts with
    // new presses.
    e->step();
  }
}

TEST(TouchableFingers, BelongToTheirEngineSoTwoEnginesNeverShareThem) {
  kestro_test::GameTestEngine first;
  kestro_test::GameTestEngine second;
  for (kestro_test::GameTestEngine* e : {&first, &second}) {
    // The loop variable points to the test wrapper, so the first star gives the wrapper and the
    // second the engine inside it.
    game::TouchHandlerExtended::Init(**e);
    SceneObject* o = (*e)->createObject("Box");
    o->addComponent<BoxCollider2D>()->size = {2, 2};
    o->addComponent<TouchSceneObject>();
    (*e)->step();
  }
  // Both engines have the same box at the same place, but the press goes to the first alone. A
  // finger list shared by the whole process would show finger 0 in the second as well.
  first.press({0, 0});
  first->step();
  EXPECT_EQ(game::TouchHandlerInterface::heldFingers(*first), std::vector<int>{0});
  EXPECT_TRUE(game::TouchHandlerInterface::heldFingers(*second).empty());
}
