/*
 * Opens the shipped app's main menu by way of the intro and checks where the sun, the grass and
 * the icon row end up on screen. The test runs once for each listed screen shape and resizes the
 * screen only after the menu is open, so the layout has to follow the new size. Rectangles are
 * compared in pixels, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/app/shipped_app.h"

using namespace engine;

namespace {

struct Shape {
  int width;
  int height;
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

/// The shipped menu, laid out on screens of several shapes once its entrance is over.
class MenuLayout : public testing::TestWithParam<Shape> {
 protected:
  Rect rectOf(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    // ADD_FAILURE() does not leave the function, so a missing object gives an empty Rect and the
    // remaining checks still run.
    if (!o) ADD_FAILURE() << "no " << path;
    return o ? o->getComponent<RectTransform>()->worldRect() : Rect{};
  }
  kestro_test::ShippedApp e;
};

}  // namespace

TEST_P(MenuLayout, TheSunIsWholeAndTheIconsSitCentredAboveTheGrass) {
  const Shape shape = GetParam();
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  ASSERT_TRUE(e.reach("MainMenu"));
  e->screen().setSize(shape.width, shape.height);
  e->runFrames(6 * 60);  // the entrance and the first pulse are over; the row is at rest
  const Rect sun = rectOf("Canvas/Sun");
  EXPECT_GE(sun.x, 0);
  EXPECT_GE(sun.y, 0);
  EXPECT_LE(sun.xMax(), static_cast<float>(shape.width));
  EXPECT_LE(sun.yMax(), static_cast<float>(shape.height)) << "the rays at the top";

  const Rect grass = rectOf("Canvas/Hill");
  EXPECT_LE(grass.x, 0);
  EXPECT_GE(grass.xMax(), static_cast<float>(shape.width)) << "the grass spans the screen";
  const Rect icon = rectOf("Canvas/IconsGrid/Icon-MgPrincessCall-");
  // With the top of the grass at 200 on a screen 1080 high, the middle is 640.
  const float spaceMiddle = (grass.yMax() + static_cast<float>(shape.height)) / 2;
  EXPECT_NEAR(icon.y + icon.height / 2, spaceMiddle, 1.0f);
  // An icon scaled by 1.15 about its centre reaches 0.075 of its height further up.
  EXPECT_GE(sun.y, icon.yMax() + icon.height * 0.075f) << "clear of the row, even pulsing";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         testing::Values(Shape{1920, 1080}, Shape{2400, 1080}, Shape{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });
