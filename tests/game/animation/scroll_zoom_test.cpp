/*
 * Checks that a ScrollZoom strip slides one item to its centre and enlarges it while the others
 * return to normal size. The fixture loads a small canvas scene from JSON and finds the strip and
 * its items by path. The tests then let time pass, force an item or simulate a touch, and compare
 * item positions with the strip's centre. Waits last 0.25 s because the scene sets zoomTime to 0.2
 * s.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/animation/scroll_zoom.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::ScrollZoom;

namespace {

/// A strip 600 px wide in the middle of a 1280x720 screen, holding items 200 px apart with
/// the content shifted 140 px left, so that item 2 starts nearest the centre.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5.4}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Strip", "components": [
       {"type": "RectTransform", "sizeDelta": [600, 200]},
       {"type": "ScrollView", "content": "Canvas/Strip/Content", "vertical": false,
        "inertia": false, "movementType": "Unrestricted"},
       {"type": "TouchHandler"},
       {"type": "ScrollZoom", "zoomSize": 1.5, "zoomTime": 0.2}],
     "children": [
       {"name": "Content", "components": [
          {"type": "RectTransform", "sizeDelta": [1000, 200], "anchoredPosition": [-40, 0]}],
        "children": [
          {"name": "Item0", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 0]}]},
          {"name": "Item1", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0]}]},
          {"name": "Item2", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0]}]},
          {"name": "Item3", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0]}]}
        ]}]}]}]})";

class ZoomStrip : public ::testing::Test {
 protected:
  ZoomStrip() {
    // EXPECT is used because a gtest ASSERT returns from the function, which a constructor does
    // not allow. The first test asserts that the component was found.
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(kScene), "Strip"));
    zoom = e->findByPath("Canvas/Strip")->getComponent<ScrollZoom>();
  }
  SceneObject& item(int i) {
    return *e->findByPath("Canvas/Strip/Content/Item" + std::to_string(i));
  }
  float centreX() { return e->findByPath("Canvas/Strip")->transform().position().x; }
  kestro_test::GameTestEngine e;
  ScrollZoom* zoom = nullptr;
};

}  // namespace

TEST_F(ZoomStrip, CentresAndEnlargesTheNearestItemFromTheStart) {
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->closestItem(), &item(2));
  e->runFor(0.25);
  EXPECT_NEAR(item(2).transform().position().x, centreX(), 0.01);
  EXPECT_NEAR(item(2).transform().localScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(item(1).transform().localScale().x, 1, 1e-4);
}

TEST_F(ZoomStrip, ForcedOntoAnItemItSlidesThatOneToTheCentre) {
  // The opening slide to item 2 has to finish first, so that the later checks see item 0 take over
  // from a settled, enlarged item 2.
  e->runFor(0.25);
  zoom->forceToCenterOnItem(item(0));
  e->runFor(0.25);
  EXPECT_NEAR(item(0).transform().position().x, centreX(), 0.01);
  EXPECT_NEAR(item(0).transform().localScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(item(2).transform().localScale().x, 1, 1e-4);
  EXPECT_EQ(zoom->closestItem(), &item(0));
}

TEST_F(ZoomStrip, ALiftedFingerCentresOnWhicheverItemIsNearestThen) {
  e->runFor(0.25);
  // Drag the content 180 px to the right by hand: item 1 comes nearest.
  Transform& content = e->findByPath("Canvas/Strip/Content")->transform();
  // With item 2 centred, item 1 lies 200 px to the left. Moving the content by 180 px leaves item
  // 1 at -20 and item 2 at 180, so item 1 is nearest when the finger lifts.
  content.setPosition(content.position() + Vec3{180, 0, 0});
  const Vec2 at{640, 360};
  e.inject().press(at);
  // Press and release each get a step of their own, so the strip sees the finger down in one frame
  // and lifted in the next. The point is the middle of the 1280x720 screen, which lies on the
  // strip.
  e->step();
  e.inject().release(at);
  e->step();
  e->runFor(0.25);
  EXPECT_NEAR(item(1).transform().position().x, centreX(), 0.01);
  EXPECT_NEAR(item(1).transform().localScale().x, 1.5f, 1e-4);
}
