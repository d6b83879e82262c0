/*
 * Checks who gets a touch when UI and world objects compete for it. The fixture puts a button over
 * the right half of the screen, and tests place draggable or touchable boxes behind it or clear of
 * it. Button presses and world touches are written to one journal, so a single list shows both who
 * reacted and in what order. A finger the button has taken stays with it until it lifts, even when
 * it slides off the UI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer_handler.h"
#include "game/input/drag_scene_object.h"
#include "game/input/touch_event.h"
#include "game/input/touch_handler_extended.h"
#include "game/input/touch_scene_object.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::DragSceneObject;
using game::TouchSceneObject;

namespace {

/// What the UI and the world told the test, in the order they told it.
class RouteJournal : public Component, public UiPointerDownHandler {
 public:
  std::vector<std::string> entries;
  int clicks = 0;
  void onPointerDown(const PointerEventData& data) override {
    entries.push_back("ui down " + std::to_string(data.pointerId));
  }
  void onClicked() { ++clicks; }
  void onWorldTouched() { entries.push_back("world touched"); }
};

/// A UI button over the right half of the screen (world x from 0 to 9.6), clicks counted in
/// the journal, which sits on the button and also hears its presses.
class TouchRoutes : public ::testing::Test {
 protected:
  TouchRoutes() {
    // The button and the world objects reach the journal through operations called by name, so the
    // names are registered before any call is added.
    e->types()
        .add<RouteJournal>("RouteJournal")
        .operation("onClicked", &RouteJournal::onClicked)
        .operation("onWorldTouched", &RouteJournal::onWorldTouched);
    game::TouchHandlerExtended::Init(*e);
    SceneObject* panel = e.coverScreenWithUi();
    panel->getComponent<RectTransform>()->setAnchors({0.5f, 0}, {1, 1});
    // Sits on the same object as the button, which lets it hear the button's presses; touchable()
    // also needs this pointer when it wires its calls.
    journal = panel->addComponent<RouteJournal>();
    panel->addComponent<Button>()->onClick.addCall({journal, "onClicked", {}});
  }

  SceneObject* box(const char* name, Vec2 at) {
    SceneObject* o = e->createObject(name);
    o->transform().setPosition(Vec3(at, 0));
    o->addComponent<BoxCollider2D>()->size = {2, 2};
    return o;
  }
  DragSceneObject* draggable(const char* name, Vec2 at) {
    return box(name, at)->addComponent<DragSceneObject>();
  }
  TouchSceneObject* touchable(const char* name, Vec2 at) {
    auto* t = box(name, at)->addComponent<TouchSceneObject>();
    t->onTouched.addCall({journal, "onWorldTouched", {}});
    return t;
  }
  static Vec2 at(const Component* c) { return c->object().transform().position().xy(); }

  kestro_test::GameTestEngine e;
  RouteJournal* journal = nullptr;
};

// Allows 0.02 units of difference on each axis between the wanted point and where a dragged object
// ends up.
void expectAt(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.02f);
  EXPECT_NEAR(got.y, want.y, 0.02f);
}

}  // namespace

TEST_F(TouchRoutes, ASecondFingerOnAUiButtonGoesToTheButtonAloneWhileTheFirstDragsOn) {
  DragSceneObject* dragged = draggable("Dragged", {-3, 0});
  DragSceneObject* underButton = draggable("UnderButton", {3, 0});
  TouchSceneObject* clearOfIt = touchable("ClearOfIt", {-6, 3});
  e->step();
  e.press({-3, 0}, 0);
  e->step();
  ASSERT_TRUE(dragged->isTouch());

  e.move({-2, 1}, 0);
  // Lands on the button with UnderButton's box straight behind it, in the same step in which the
  // first finger moves on.
  e.press({3, 0}, 1);
  e->step();
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ui down 1"}));
  EXPECT_FALSE(underButton->isTouch()) << "the button took the second finger";
  expectAt(at(dragged), {-2, 1});

  e.move({-1, 1}, 0);
  // Finger 1 now lies over ClearOfIt, away from the UI, and still must not touch it.
  e.move({-6, 3}, 1);
  e->step();
  EXPECT_FALSE(clearOfIt->isTouched()) << "the finger stays the button's off the UI too";
  expectAt(at(dragged), {-1, 1});

  // Goes back onto the button before lifting, so that the release counts as a click.
  e.move({3, 0}, 1);
  e->step();
  e.release({3, 0}, 1);
  e.move({0, -2}, 0);
  e->step();
  EXPECT_EQ(journal->clicks, 1);
  expectAt(at(dragged), {0, -2});
  // The box behind the button has not moved, though a finger was pressed, moved and lifted over
  // it.
  expectAt(at(underButton), {3, 0});
  EXPECT_TRUE(dragged->isTouch()) << "the first finger's drag goes on";
  e.release({0, -2}, 0);
  e->step();
  EXPECT_FALSE(dragged->isTouch());
}

TEST_F(TouchRoutes, TheUiHasEveryFingerFirstAndOneItLeavesReachesTheWorldInTheSameFrame) {
  TouchSceneObject* clear = touchable("Clear", {-6, 0});
  e->step();
  e.press({-6, 0}, 0);  // first in the platform's list, but not the UI's
  e.press({3, 0}, 1);
  e->step();
  EXPECT_TRUE(clear->isTouched());
  // The UI's entry comes first although the world's finger was pressed first, and both were
  // recorded within a single step.
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ui down 1", "world touched"}));
}

TEST_F(TouchRoutes, AFingerReleasedByTheUiIsTheWorldsAgainWithItsNextPress) {
  TouchSceneObject* clear = touchable("Clear", {-6, 0});
  clear->setThroughUI(true);  // looks past UI in front, but not into a finger the UI took
  e->step();
  e.press({3, 0}, 0);
  e->step();
  e.move({-6, 0}, 0);
  e->step();
  EXPECT_FALSE(clear->isTouched()) << "the button still holds the finger";
  e.release({-6, 0}, 0);
  e->step();
  // Leaves a full frame without any touch between the release and the next press of the same
  // finger.
  e->step();
  e.press({-6, 0}, 0);
  e->step();
  EXPECT_TRUE(clear->isTouched());
}

TEST_F(TouchRoutes, TheDesktopMouseIsFingerTenAndCarriesTheUisMarksToTheWorld) {
  e->service<Input>()->setDesktop(true);
  TouchSceneObject* clear = touchable("Clear", {-6, 0});
  TouchSceneObject* underButton = touchable("UnderButton", {3, 0});
  e->step();
  // The object behind the button is clicked first. If the button's claim on the mouse did not
  // carry over to finger 10, this object would add a "world touched" of its own and the list would
  // hold three entries.
  for (TouchSceneObject* t : {underButton, clear}) {
    e.inject().injectMouseDown(e.pixelAt(at(t)));
    e->step();
    e.inject().injectMouseUp(e.pixelAt(at(t)));
    e->step();
  }
  EXPECT_EQ(journal->clicks, 1) << "the button had the first click";
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ui down -1", "world touched"}))
      << "the UI's mouse is the world's finger 10";
}

TEST_F(TouchRoutes, AnOlderTouchEventLooksPastPlainUiButNotIntoAPressAUiButtonTook) {
  SceneObject* plain = e.coverScreenWithUi();
  plain->getComponent<RectTransform>()->setAnchors({0, 0}, {0.5f, 1});  // the left half
  // Puts one object behind each half: x -3 is covered by the plain panel and x 3 by the button.
  for (Vec2 p : {Vec2{-3, 0}, Vec2{3, 0}}) {
    auto* t =
        box(p.x < 0 ? "BehindPlainUi" : "BehindTheButton", p)->addComponent<game::TouchEvent>();
    t->onTouchBegan.addCall({journal, "onWorldTouched", {}});
  }
  e->step();
  e.press({3, 0});
  e->step();
  e.release({3, 0});
  e->step();
  EXPECT_EQ(journal->clicks, 1);
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ui down 0"})) << "the button's alone";
  e->step();
  e.press({-3, 0});
  e->step();
  // The plain panel adds no entry of its own and does not stop the touch, so just the world's
  // entry is new.
  EXPECT_EQ(journal->entries, (std::vector<std::string>{"ui down 0", "world touched"}));
}
