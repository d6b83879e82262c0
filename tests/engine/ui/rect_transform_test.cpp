/*
 * Checks how anchors, pivot, size and anchored position combine into a rectangle in screen pixels.
 * The table covers fixed and stretched elements on a 400 x 300 screen; the other tests change the
 * screen, the transform, the parent or the canvas scale and see what follows. Rectangles and
 * transform positions describe the same element, so several tests write one and read the other.
 * Most read the result straight after the write, without stepping the engine.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Anchors and pivot are fractions from 0 to 1, of the parent and of the element itself; size and
// position are in pixels.
struct AnchorCase {
  const char* what;
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  Vec2 sizeDelta;
  Vec2 anchoredPosition;
  Rect expected;  // screen pixels, on the 400 x 300 screen
};

class RectAnchoring : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// Reads the rectangle without a step, so it must be computed from the values just set.
TEST_P(RectAnchoring, PlacesTheElementOnTheScreen) {
  const AnchorCase& c = GetParam();
  Canvas* cv = canvas();
  SceneObject* o = e->createObject("Element", &cv->object());
  auto* rt = o->addComponent<RectTransform>();
  rt->setAnchors(c.anchorMin, c.anchorMax);
  rt->setPivot(c.pivot);
  rt->setSizeDelta(c.sizeDelta);
  rt->setAnchoredPosition(c.anchoredPosition);
  EXPECT_EQ(rt->worldRect(), c.expected) << c.what;
  // The pivot is the transform's position, in pixels.
  const Vec3 p = o->transform().position();
  EXPECT_FLOAT_EQ(p.x, c.expected.x + c.pivot.x * c.expected.width) << c.what;
  EXPECT_FLOAT_EQ(p.y, c.expected.y + c.pivot.y * c.expected.height) << c.what;
}

// Size is the anchor span times the screen plus `sizeDelta`: with a margin, 400 - 20 = 380 by 300
// - 40 = 260. The anchored position places the pivot relative to the anchors: at the top right
// that is (390, 295), and taking off 40 x 20 gives (350, 275). With pivot (0, 1) at the screen
// centre (200, 150), the box hangs below and to the right of it, from y = 100.
INSTANTIATE_TEST_SUITE_P(
    Table, RectAnchoring,
    ::testing::Values(
        AnchorCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 50},
                   {0, 0},
                   {150, 125, 100, 50}},
        AnchorCase{
            "bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {10, 5, 40, 20}},
        AnchorCase{"top-right, pivot top-right",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {40, 20},
                   {-10, -5},
                   {350, 275, 40, 20}},
        AnchorCase{"stretched over the screen",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {0, 0, 400, 300}},
        AnchorCase{"stretched with a margin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-20, -40},
                   {0, 0},
                   {10, 20, 380, 260}},
        AnchorCase{"a top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {0, 270, 400, 30}},
        AnchorCase{"pivot off-centre moves the box",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {100, 50},
                   {0, 0},
                   {200, 100, 100, 50}}));

// The corner element keeps its 10 pixel distance: 800 - 10 - 40 = 750 and 600 - 10 - 20 = 570. The
// bar is anchored to both sides, so its width goes from 400 to 800 while its height stays at 30.
TEST_F(UiTest, AResizedScreenKeepsAnchoredPositionsAndStretches) {
  Canvas* cv = canvas();
  SceneObject* corner = e->createObject("Corner", &cv->object());
  auto* rt = corner->addComponent<RectTransform>();
  rt->setAnchors({1, 1}, {1, 1});
  rt->setPivot({1, 1});
  rt->setSizeDelta({40, 20});
  rt->setAnchoredPosition({-10, -10});
  SceneObject* bar = e->createObject("Bar", &cv->object());
  auto* barRt = bar->addComponent<RectTransform>();
  barRt->setAnchors({0, 0}, {1, 0});
  barRt->setPivot({0.5f, 0});
  barRt->setSizeDelta({0, 30});
  e->step();

  e->screen().setSize(800, 600);
  e->step();
  EXPECT_EQ(rt->worldRect(), (Rect{750, 570, 40, 20}));
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-10, -10}));
  EXPECT_EQ(barRt->worldRect(), (Rect{0, 0, 800, 30}));
}

// Both directions are checked, each without a step in between, so neither value may be a stale
// copy of the other.
TEST_F(UiTest, MovingTheTransformChangesTheAnchoredPosition) {
  Canvas* cv = canvas();
  UiImage* img = image("Img", &cv->object(), {100, 100}, {20, 20});
  img->transform().setPosition({130, 90, 0});
  EXPECT_EQ(img->rectTransform()->anchoredPosition(), (Vec2{130, 90}));
  img->rectTransform()->setAnchoredPosition({50, 60});
  EXPECT_EQ(img->transform().position(), (Vec3{50, 60, 0}));
}

TEST_F(UiTest, AnElementCanLeaveTheCanvasAndComeBackWhereItWas) {
  Canvas* cv = canvas();
  UiImage* img = image("Img", &cv->object(), {100, 80}, {20, 20});
  SceneObject* plain = e->createObject("Plain");
  plain->transform().setPosition({5, 5, 0});
  // Changing parents keeps the place in the world: with the new parent at (5, 5), the local
  // position becomes (95, 75).
  img->object().setParent(plain);
  // Under a plain object the anchored position is the local position.
  EXPECT_EQ(img->rectTransform()->anchoredPosition(), (Vec2{95, 75}));
  EXPECT_TRUE(events().hitTest({100, 80}).empty());  // out of the canvas: not UI
  // Back on the canvas, the 20 x 20 image is again centred on (100, 80), so its corner is at (90,
  // 70), and hit tests find it once more.
  img->object().setParent(&cv->object());
  EXPECT_EQ(img->rectTransform()->worldRect(), (Rect{90, 70, 20, 20}));
  EXPECT_EQ(names(events().hitTest({100, 80})), (std::vector<std::string>{"Img"}));
}

// The scale is 400 / 800 = 0.5 and applies to position and size alike: 100 becomes 50, and 200 x
// 100 becomes 100 x 50.
TEST_F(UiTest, AReferenceResolutionScalesTheCanvasToTheScreen) {
  Canvas* cv = canvas();
  cv->referenceResolution = {800, 600};  // the screen is half of that
  SceneObject* o = e->createObject("Box", &cv->object());
  auto* rt = o->addComponent<RectTransform>();
  rt->setAnchors({0, 0}, {0, 0});
  rt->setPivot({0, 0});
  rt->setSizeDelta({200, 100});
  rt->setAnchoredPosition({100, 100});
  EXPECT_FLOAT_EQ(cv->scaleFactor(), 0.5f);
  EXPECT_EQ(rt->worldRect(), (Rect{50, 50, 100, 50}));
}

TEST_F(UiTest, ExpandKeepsTheWholeReferenceLayoutOnScreensOfAnyShape) {
  Canvas* cv = canvas();
  cv->referenceResolution = {1920, 1080};
  struct Case {
    ScreenMatchMode mode;
    int width, height;
    float scale;
  } const cases[] = {
      {ScreenMatchMode::Expand, 2400, 1080, 1.0f},           // a wide phone: by the height
      {ScreenMatchMode::Expand, 1024, 768, 1024.0f / 1920},  // a tablet: by the width
      {ScreenMatchMode::Shrink, 2400, 1080, 1.25f},
      {ScreenMatchMode::Shrink, 1024, 768, 768.0f / 1080},
  };
  // The canvas is reused across the cases, so its scale has to follow each change of mode and
  // screen size without a step.
  for (const Case& c : cases) {
    cv->screenMatchMode = c.mode;
    e->screen().setSize(c.width, c.height);
    EXPECT_FLOAT_EQ(cv->scaleFactor(), c.scale) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace ui_test
