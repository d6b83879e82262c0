/*
 * Checks cameras on the offscreen engine of RenderTest: the mapping between screen and world
 * points, the pixel rectangle, the choice of main camera, the draw order and the hook that runs
 * before a camera draws. Each conversion case goes from screen to world and back, so one row of
 * numbers tests both directions. Tests that read the picture step the engine first, since they
 * look at the last frame drawn.
 */
#include "engine/render/camera.h"

#include <climits>

#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// The viewport is x, y, width and height as fractions of the screen, measured from the bottom
// left. screen.z is the distance in front of the camera. world.z is not compared; the expected z
// is computed from the camera position instead.
struct ConversionCase {
  const char* name;
  int screenW;
  int screenH;
  Rect viewport;
  Vec3 cameraPosition;
  float orthographicSize;
  Vec3 screen;
  Vec3 world;
};

class CameraConversion : public RenderTest, public testing::WithParamInterface<ConversionCase> {};

TEST_P(CameraConversion, ScreenToWorldHonoursTheViewport) {
  const ConversionCase& c = GetParam();
  engine().screen().setSize(c.screenW, c.screenH);
  Camera* cam = addCamera("Cam", 0, Color::black());
  cam->transform().setPosition(c.cameraPosition);
  cam->viewport = c.viewport;
  cam->orthographicSize = c.orthographicSize;

  // RightHalfViewportLeftEdge, for example: the viewport covers pixels x 500..1000 and y 0..500,
  // so pixel (500, 0) is its bottom-left corner, 5 units left of and below the camera at (2, 1),
  // which gives (-3, -4). Points outside follow the same line: with the camera at 0, pixel x 250
  // is half a viewport width further left, at -5 - 5 = -10.
  const Vec3 w = cam->screenToWorldPoint(c.screen);
  EXPECT_NEAR(w.x, c.world.x, 1e-4f);
  EXPECT_NEAR(w.y, c.world.y, 1e-4f);
  // A camera at z -10 and a screen depth of 10 give world z 0.
  EXPECT_NEAR(w.z, c.cameraPosition.z + c.screen.z, 1e-4f);

  const Vec3 back = cam->worldToScreenPoint(w);
  EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
}

// Full screen 1000 x 500 at size 5: the world spans x -10..10, y -5..5 around the camera.
// The right half as viewport is square: x -5..5 around the camera.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    testing::Values(
        ConversionCase{
            "BottomLeftCorner", 1000, 500, {0, 0, 1, 1}, {0, 0, -10}, 5, {0, 0, 0}, {-10, -5, 0}},
        ConversionCase{
            "TopRightCorner", 1000, 500, {0, 0, 1, 1}, {0, 0, -10}, 5, {1000, 500, 0}, {10, 5, 0}},
        ConversionCase{"CentreFollowsTheCamera",
                       1000,
                       500,
                       {0, 0, 1, 1},
                       {3, -2, -10},
                       5,
                       {500, 250, 0},
                       {3, -2, 0}},
        ConversionCase{"DepthIsDistanceFromTheCamera",
                       1000,
                       500,
                       {0, 0, 1, 1},
                       {0, 0, -10},
                       5,
                       {250, 125, 10},
                       {-5, -2.5f, 0}},
        ConversionCase{"RightHalfViewportLeftEdge",
                       1000,
                       500,
                       {0.5f, 0, 0.5f, 1},
                       {2, 1, -10},
                       5,
                       {500, 0, 0},
                       {-3, -4, 0}},
        ConversionCase{"RightHalfViewportTopRight",
                       1000,
                       500,
                       {0.5f, 0, 0.5f, 1},
                       {2, 1, -10},
                       5,
                       {1000, 500, 0},
                       {7, 6, 0}},
        ConversionCase{"PointLeftOfTheViewportExtrapolates",
                       1000,
                       500,
                       {0.5f, 0, 0.5f, 1},
                       {0, 0, -10},
                       5,
                       {250, 250, 0},
                       {-10, 0, 0}},
        ConversionCase{"LetterboxedBand",
                       800,
                       800,
                       {0, 0.25f, 1, 0.5f},
                       {0, 0, -10},
                       2,
                       {400, 200, 0},
                       {0, -2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, PixelRectIsTheViewportOfTheScreenClampedToIt) {
  engine().screen().setSize(200, 100);
  Camera* cam = addCamera("Cam", 0, Color::black());
  cam->viewport = {0.25f, -0.5f, 0.5f, 1.0f};
  // Unclamped, the viewport would span x 50..150 and y -50..50. The part below the screen is cut
  // off, leaving a height of 50, and the aspect follows the clamped rectangle: 100 / 50 = 2, where
  // the unclamped one would give 1.
  EXPECT_EQ(cam->pixelRect(), (Rect{50, 0, 100, 50}));
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(RenderTest, ScreenSizeChangesAreSeenByCameras) {
  Camera* cam = addCamera("Cam", 0, Color::black());
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, kWidth, kHeight}));
  engine().screen().setSize(100, 100);
  // Draws a frame at the new size, so that readFrame has an image 100 pixels wide to report.
  engine().step();
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(render().readFrame().width, 100);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* untagged = addCamera("Other", 0, Color::black());
  EXPECT_EQ(render().mainCamera(), nullptr);
  Camera* first = addCamera("First", 0, Color::black());
  first->object().setTag("MainCamera");
  Camera* second = addCamera("Second", 0, Color::black());
  second->object().setTag("MainCamera");
  EXPECT_EQ(render().mainCamera(), first);
  // A disabled component and an inactive object both take a camera out of the choice, so the
  // answer moves from First to Second and then to null. The untagged camera never counts, although
  // it was made first.
  first->setEnabled(false);
  EXPECT_EQ(render().mainCamera(), second);
  second->object().setActive(false);
  EXPECT_EQ(render().mainCamera(), nullptr);
  (void)untagged;
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntMinFirst) {
  Camera* b = addCamera("B", 5, Color::black());
  Camera* a = addCamera("A", INT_MIN, Color::black());
  Camera* c = addCamera("C", 5, Color::black());
  // B and C share depth 5 and must keep the order they were made in. INT_MIN also guards against
  // comparing depths by subtraction, since 5 - INT_MIN overflows an int.
  EXPECT_EQ(render().camerasInDrawOrder(), (std::vector<Camera*>{a, b, c}));
}

TEST_F(RenderTest, PreDrawHookRunsBeforeEachCameraDrawsAndItsChangesApply) {
  Camera* low = addCamera("Low", 0, Color{1, 0, 0, 1});
  Camera* high = addCamera("High", 1, Color{0, 0, 1, 1});
  high->viewport = {0, 0, 0.5f, 1};
  std::vector<std::string> order;
  low->beforeDraw().subscribe(&*low, [&](Camera& c) { order.push_back(c.object().name()); });
  // High covers only the left half, x 0..31, and draws after Low. Its hook turns the blue
  // background green before the camera clears, so green at x 10 shows that the change reached the
  // same frame, while x 50 keeps the red of Low.
  high->beforeDraw().subscribe(&*high, [&](Camera& c) {
    order.push_back(c.object().name());
    c.backgroundColor = Color{0, 1, 0, 1};
  });
  engine().step();
  EXPECT_EQ(order, (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(pixel(10, 10), kGreen);
  EXPECT_EQ(pixel(50, 10), kRed);
}

}  // namespace
}  // namespace engine
