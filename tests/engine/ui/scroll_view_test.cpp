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
    content = image("Content", &view->object(), {200, 150}, {600, 100})->rectTransform();
    scroll = view->object().addComponent<ScrollView>();
    scroll->content = content;
    scroll->vertical = false;
    // Content's left edge on the viewport's left edge.
    content->transform().setPosition({400, 150, 0});
    e->step();
    rest = content->anchoredPosition();
  }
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

}  // namespace
}  // namespace ui_test
