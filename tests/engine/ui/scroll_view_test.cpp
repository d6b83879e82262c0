/*
 * Simulates a finger on a masked, horizontal ScrollView and checks where its content ends up. The
 * fixture builds a canvas, a 200 px viewport and 600 px of content, then records the content's
 * resting position, from which the tests measure. Input goes through the injector and takes effect
 * when the engine steps, so each press, move or release is followed by a step. Time runs on the
 * engine's simulated clock, which makes springs and flings repeatable.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/ui/mask.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    Canvas* cv = canvas();
    UiImage* view = image("View", &cv->object(), {200, 150}, {200, 100});
    view->object().addComponent<Mask>();
    // The viewport spans x 100 to 300, so content 600 px wide leaves 600 - 200 = 400 px to scroll.
    // The edge checks below rely on that 400.
    content = image("Content", &view->object(), {200, 150}, {600, 100})->rectTransform();
    scroll = view->object().addComponent<ScrollView>();
    scroll->content = content;
    scroll->vertical = false;
    // Content's left edge on the viewport's left edge.
    content->transform().setPosition({400, 150, 0});
    e->step();
    // Read after a frame has run, so that whatever the first frame does to the position is already
    // part of the baseline.
    rest = content->anchoredPosition();
  }
  // Spreads the movement over ten frames, because a velocity needs movement over time. From 150 to
  // 250 the finger advances 10 px a frame. The release comes at the last point and adds no
  // movement.
  void drag(float fromX, float toX) {
    inject().press({fromX, 150});
    e->step();
    for (int i = 1; i <= 10; ++i) {
      inject().move({fromX + (toX - fromX) * static_cast<float>(i) / 10, 150});
      e->step();
    }
    inject().release({toX, 150});
    e->step();
  }
  RectTransform* content = nullptr;
  ScrollView* scroll = nullptr;
  Vec2 rest;
};

TEST_F(ScrollViewTest, ContentDraggedPastTheEdgeStretchesLessAndSpringsBack) {
  scroll->inertia = false;
  drag(150, 250);  // pull the left edge 100 px into the viewport
  const float pulled = content->anchoredPosition().x - rest.x;
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 90);  // the rubber band gives less than the finger moved
  // Springs back within about the elasticity time, to the frame on the simulated clock.
  e->runFor(1.0);
  EXPECT_NEAR(content->anchoredPosition().x, rest.x, 0.01);
  EXPECT_NEAR(scroll->outOfBounds().x, 0, 0.01);
}

TEST_F(ScrollViewTest, AFlingKeepsGoingAndSlowsDown) {
  // A leftward drag from the left edge stays inside the 400 px range, so neither the rubber band
  // nor the spring disturbs the fling. Leftward motion gives a negative x velocity, hence the
  // absolute value when speeds are compared.
  drag(250, 150);
  const float afterRelease = content->anchoredPosition().x;
  EXPECT_LT(scroll->velocity().x, 0);
  e->runFor(0.25);
  EXPECT_LT(content->anchoredPosition().x, afterRelease);
  const float speed = std::abs(scroll->velocity().x);
  e->runFor(0.25);
  EXPECT_LT(std::abs(scroll->velocity().x), speed);
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEdge) {
  scroll->movementType = ScrollMovement::Clamped;
  scroll->inertia = false;
  drag(150, 250);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, rest.x);
}

TEST_F(ScrollViewTest, TheNormalizedPositionRunsFromTheLeftToTheRightEdge) {
  EXPECT_NEAR(scroll->normalizedPosition().x, 0, 1e-4);
  scroll->setNormalizedPosition({1, 0});
  EXPECT_NEAR(content->anchoredPosition().x, rest.x - 400, 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-4);
}

TEST_F(ScrollViewTest, ASecondFingerDoesNotTakeTheContentFromTheFirst) {
  scroll->inertia = false;
  inject().press({250, 150}, 0);
  e->step();
  for (float x : {240.0f, 230.0f, 220.0f}) {
    inject().move({x, 150}, 0);
    e->step();
  }
  // Taken while the first finger rests at x = 220. Its later move to 200 must therefore shift the
  // content by exactly 20 px, with nothing added by the second finger's travel.
  const float held = content->anchoredPosition().x;
  inject().press({300, 150}, 1);
  e->step();
  for (float x : {320.0f, 340.0f, 360.0f}) {
    inject().move({x, 150}, 1);
    e->step();
  }
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, held) << "the second finger moves nothing";
  inject().release(1);
  e->step();
  EXPECT_TRUE(scroll->isDragging()) << "its lift does not end the first finger's drag";
  inject().move({200, 150}, 0);
  e->step();
  EXPECT_NEAR(content->anchoredPosition().x, held - 20, 1e-3);
}

TEST_F(ScrollViewTest, ContentPositionsAtTheEndsAndForContentThatFits) {
  EXPECT_NEAR(scroll->contentPositionAt({0, 0}).x, rest.x, 1e-3);
  EXPECT_NEAR(scroll->contentPositionAt({1, 0}).x, rest.x - 400, 1e-3);
  EXPECT_NEAR(scroll->contentPositionAt({0.5f, 0}).x, rest.x - 200, 1e-3);
  // Narrower than the viewport: every normalised position is the one that keeps it in
  // bounds, centred by its pivot.
  content->setSizeDelta({100, 100});
  content->transform().setPosition({130, 150, 0});
  // The narrowed content is centred at x = 130 and the viewport at x = 200, so centring it means
  // moving it 70 px to the right.
  const float centred = content->anchoredPosition().x + 70;
  for (float at : {0.0f, 0.5f, 1.0f})
    EXPECT_NEAR(scroll->contentPositionAt({at, 0}).x, centred, 1e-3);
}

}  // namespace
}  // namespace ui_test
