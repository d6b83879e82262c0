/*
 * Checks what reaches the screen and in which order canvases are drawn. One test renders
 * overlapping boxes, steps a frame and reads single pixels back from the render service. The other
 * asks for the root canvases by name while objects are enabled, disabled and nested. Both build
 * their scenes with the UiTest helpers, whose positions count from the bottom-left corner.
 */
#include "engine/render/render_service.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_tree.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Image rows count from the top while the tests count from the bottom, so y is flipped: 50 from
// the bottom of a 300 px frame is row 249. An empty frame fails the test and yields a default
// colour instead of being indexed.
Rgba8 pixelAt(Engine& e, int x, int yFromBottom) {
  const Image img = e.service<RenderService>()->readFrame();
  EXPECT_FALSE(img.empty());
  if (img.empty()) return {};
  return img.at(x, UiTest::kHeight - 1 - yFromBottom);
}

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};

TEST_F(UiTest, CanvasesDrawLaterSiblingsAndHigherOrdersOnTopWithMasksClipping) {
  Canvas* back = canvas("Back", 0);
  Canvas* front = canvas("Front", 1);
  // The green box is created before the red one that it must cover, so creation order cannot
  // explain the result; the canvas order has to.
  image("FrontBox", &front->object(), {50, 50}, {40, 40})->setColor({0, 1, 0, 1});
  image("Red", &back->object(), {50, 50}, {100, 100})->setColor({1, 0, 0, 1});
  UiImage* view = image("View", &back->object(), {250, 150}, {100, 100});
  view->setColor({0, 0, 1, 1});
  view->object().addComponent<Mask>();
  // Spans x 100 to 400 while its mask spans 200 to 300. The pixel at 350 therefore lies inside
  // this image but outside the mask.
  image("Wide", &view->object(), {250, 150}, {300, 20})->setColor({1, 0, 0, 1});
  e->step();
  EXPECT_EQ(pixelAt(*e, 50, 50), kGreen);  // the higher canvas order is on top
  EXPECT_EQ(pixelAt(*e, 90, 90), kRed);
  EXPECT_EQ(pixelAt(*e, 250, 150), kRed);       // the child over its mask
  EXPECT_EQ(pixelAt(*e, 250, 190), kBlue);      // the mask's own image
  const Rgba8 outside = pixelAt(*e, 350, 150);  // the child, clipped away
  EXPECT_NE(outside, kRed);
}

std::vector<std::string> canvasNames(Engine& e) {
  std::vector<std::string> names;
  for (Canvas* c : rootCanvasesInDrawOrder(e)) names.push_back(c->object().name());
  return names;
}

TEST_F(UiTest, RootCanvasesOfOneOrderComeInSceneOrderWhateverOrderTheyWereEnabledIn) {
  Canvas* first = canvas("First");
  SceneObject* holder = e->createObject("Holder");
  e->createObject("Empty", holder);
  SceneObject* deep = e->createObject("Deep", holder);
  deep->addComponent<Canvas>();
  canvas("Last");
  Canvas* raised = canvas("Raised", 1);
  // Switching these off and on again makes them the most recently enabled canvases. A list kept in
  // order of enabling would now put them after Last.
  first->setEnabled(false);
  first->setEnabled(true);
  holder->setActive(false);
  holder->setActive(true);
  EXPECT_EQ(canvasNames(*e), (std::vector<std::string>{"First", "Deep", "Last", "Raised"}));

  // Under another canvas, a canvas is no root; disabled or inactive, it is not drawn.
  holder->addComponent<Canvas>();
  raised->setEnabled(false);
  EXPECT_EQ(canvasNames(*e), (std::vector<std::string>{"First", "Holder", "Last"}));
  first->object().setActive(false);
  EXPECT_EQ(canvasNames(*e), (std::vector<std::string>{"Holder", "Last"}));
}

}  // namespace
}  // namespace ui_test
