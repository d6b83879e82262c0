/*
 * Presses one hold button with injected touches and counts the events it sends when it can be
 * reached as a UI element, as a collider, or as both. The fixture builds the scene and runs a
 * frame before a test starts; a test then injects input, steps the engine so the button sees it,
 * and reads the button's flags and the counters in Presses. A press through both paths counts
 * double, while the two paths disagree on what sliding off means, so two tests shut one path
 * first.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/input/touch_button_extend.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::TouchButtonExtend;

namespace {

/// Counts a hold button's events.
class Presses : public Component {
 public:
  int began = 0;
  int held = 0;
  int ended = 0;
  void onBegan() { ++began; }
  void onHeld() { ++held; }
  void onEnded() { ++ended; }
};

/// A hold button that is both a UI element and a collider: the camera shows one world unit
/// per screen pixel with the origin at the screen's bottom-left, as the canvas counts, so
/// the element's rectangle and its collider cover the same pixels.
class HoldButtons : public ::testing::Test {
 protected:
  HoldButtons() {
    e->types()
        .add<Presses>("Presses")
        .operation("onBegan", &Presses::onBegan)
        .operation("onHeld", &Presses::onHeld)
        .operation("onEnded", &Presses::onEnded);
    // Half the view's height: with the camera at y 360 it shows world y from 0 to 720.
    e.camera().orthographicSize = 360;
    e.camera().transform().setPosition({640, 360, -10});
    SceneObject* canvas = e->createObject("Canvas");
    canvas->addComponent<Canvas>();
    SceneObject* o = e->createObject("Hold", canvas);
    auto* rect = o->addComponent<RectTransform>();
    // Both anchors in the canvas corner make the position count from there, so the 200-wide square
    // covers x 540 to 740 and y 260 to 460.
    rect->setAnchors({0, 0}, {0, 0});
    rect->setAnchoredPosition({640, 360});
    rect->setSizeDelta({200, 200});
    image = o->addComponent<UiImage>();
    collider = o->addComponent<BoxCollider2D>();
    collider->size = {200, 200};
    presses = o->addComponent<Presses>();
    button = o->addComponent<TouchButtonExtend>();
    button->onPressBegan.addCall({presses, "onBegan", {}});
    button->onPressed.addCall({presses, "onHeld", {}});
    button->onPressEnded.addCall({presses, "onEnded", {}});
    e->step();
  }
  /// Makes the element reachable through one path only.
  void onlyUi() { collider->setEnabled(false); }
  void onlyCollider() { image->raycastTarget = false; }

  kestro_test::GameTestEngine e;
  UiImage* image = nullptr;
  BoxCollider2D* collider = nullptr;
  Presses* presses = nullptr;
  TouchButtonExtend* button = nullptr;
};

}  // namespace

TEST_F(HoldButtons, HeldThroughTheUiAndTheColliderReportsPressedTwiceAFrame) {
  e.inject().press({640, 360});
  e->step();
  EXPECT_TRUE(button->pressed);
  EXPECT_TRUE(button->istouching);
  EXPECT_EQ(presses->began, 2);
  // Cleared because the press frame may have counted too; three frames times two paths then gives
  // 6.
  presses->held = 0;
  e->runFrames(3);
  EXPECT_EQ(presses->held, 6);
  e.inject().release({640, 360});
  e->step();
  EXPECT_EQ(presses->ended, 2);
  presses->held = 0;
  e->runFrames(2);
  EXPECT_EQ(presses->held, 0);
}

TEST_F(HoldButtons, ColliderPressesEndOnReleaseWhereverThePointerLifts) {
  onlyCollider();
  e.inject().press({640, 360});
  e->step();
  // Far outside the square, which starts at x 540 and y 260.
  e.inject().move({10, 10});
  e->runFrames(2);
  EXPECT_TRUE(button->istouching) << "sliding off does not end a collider press";
  e.inject().release({10, 10});
  e->step();
  EXPECT_FALSE(button->istouching);
  EXPECT_EQ(presses->began, 1);
  EXPECT_EQ(presses->ended, 1);
}

TEST_F(HoldButtons, LeavingTheUiElementEndsThePressAndComingBackDoesNotRestartIt) {
  onlyUi();
  e.inject().press({640, 360});
  e->step();
  e.inject().move({100, 100});
  e->step();
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(presses->ended, 1);
  e.inject().move({640, 360});
  e->step();
  // Drops the calls from before the slide, so a count here could come only from a restarted press.
  presses->held = 0;
  e->runFrames(2);
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(presses->began, 1);
  EXPECT_EQ(presses->held, 0);
  e.inject().release({640, 360});
  e->step();
  EXPECT_EQ(presses->ended, 1) << "the up of a press already ended says nothing";
}
