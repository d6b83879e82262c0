/*
 * Draws a one-unit red square through the real render path and reads back single pixels to see
 * where it landed. The fixture installs rendering, UI and skeletons on a small frame; one test
 * places the square in the world before a camera, the other on a canvas. Both probe inside and
 * outside the expected edges.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_install.h"
#include "engine/render/render_service.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_install.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;
constexpr Rgba8 kRed{255, 0, 0, 255};

// One red unit square on the root bone; "hide" takes it away.
constexpr const char* kSquare = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "s", "bone": "root", "color": "#FF0000", "attachment": "sq",
             "attachments": {"sq": {"shape": "rect", "width": 1, "height": 1}}}],
  "animations": {"show": {"duration": 1},
                 "hide": {"duration": 1, "slots": {"s": {"attachment": [{"name": null}]}}}}
})";

class SkeletonDrawing : public ::testing::Test {
 protected:
  SkeletonDrawing() {
    installRender(*e, {.width = kWidth, .height = kHeight});
    installUi(*e);
    installSkeletons(*e);
    square = parseSkeletonData(nlohmann::json::parse(kSquare), "test/square");
  }

  // Row 0 at the bottom, as world and screen points are given.
  Rgba8 pixel(int x, int yFromBottom) {
    const Image img = e->service<RenderService>()->readFrame();
    EXPECT_FALSE(img.empty());
    // The image counts rows from the top, so y = 16 from the bottom reads row 32 - 1 - 16 = 15.
    return img.empty() ? Rgba8{} : img.at(x, kHeight - 1 - yFromBottom);
  }

  kestro_test::TestEngine e;
  std::shared_ptr<SkeletonData> square;
};

}  // namespace

TEST_F(SkeletonDrawing, AWorldSkeletonDrawsItsSlotsWhereItsObjectIs) {
  SceneObject* cam = e->createObject("Camera");
  cam->transform().setPosition({0, 0, -10});
  cam->setTag("MainCamera");
  cam->addComponent<Camera>()->orthographicSize = 1;  // 16 pixels a unit
  SceneObject* o = e->createObject("Square");
  o->transform().setPosition({1, 0, 0});
  auto* a = o->addComponent<SkeletalAnimation>();
  a->setSkeletonData(square);
  a->setAnimation("show");
  e->step();
  // The frame's centre, x = 32, shows world 0, so the object at 1 is centred on 32 + 16 = 48 and
  // covers about 40 to 56. Pixel 16 is world -1, which stays background.
  EXPECT_EQ(pixel(48, 16), kRed);
  EXPECT_NE(pixel(16, 16), kRed);
  a->setAnimation("hide");
  e->step();
  EXPECT_NE(pixel(48, 16), kRed);
}

TEST_F(SkeletonDrawing, AUiSkeletonDrawsInScreenPixelsAtItsPixelsPerUnit) {
  SceneObject* canvas = e->createObject("Canvas");
  canvas->addComponent<Canvas>();
  SceneObject* o = e->createObject("Elf", canvas);
  auto* g = o->addComponent<SkeletonGraphic>();
  // Adding the graphic must also give the object a RectTransform, which the next line
  // dereferences.
  ASSERT_NE(o->getComponent<RectTransform>(), nullptr);
  o->getComponent<RectTransform>()->setAnchors({0, 0}, {0, 0});
  o->transform().setPosition({16, 16, 0});
  g->pixelsPerUnit = 10;
  g->setSkeletonData(square);
  g->setAnimation("show");
  e->step();
  // At 10 pixels a unit the square spans 11 to 21 on both axes: (20, 12) is just inside a corner,
  // while x = 23 and y = 9 are just outside.
  EXPECT_EQ(pixel(16, 16), kRed);
  EXPECT_EQ(pixel(20, 12), kRed);
  EXPECT_NE(pixel(23, 16), kRed);
  EXPECT_NE(pixel(16, 9), kRed);
}
