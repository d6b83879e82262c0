/*
 * Checks the GUI pass through a small component that draws one texture over a rectangle: it runs
 * once per frame, measures from the top left, sorts by depth and lands above the cameras and the
 * overlay. Painter sets colour and depth on the shared Gui service and then draws; the tests step
 * the engine and read pixels back.
 */
#include "engine/render/gui.h"

#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

/// Draws a texture over a screen rectangle in its GUI pass, counting the runs.
class Painter : public Component {
 public:
  std::shared_ptr<Texture> texture;
  Rect rect;
  float alpha = 1;
  int depth = 0;
  int runs = 0;

  void onGui() override {
    ++runs;
    Gui& gui = *engine().service<Gui>();
    const Color c = gui.color;
    // Colour and depth are state of the service, not arguments of drawTexture, so both must be set
    // before the call. Only alpha is replaced; the other channels stay as found.
    gui.color = Color{c.r, c.g, c.b, alpha};
    gui.depth = depth;
    gui.drawTexture(rect, texture);
  }
};

std::shared_ptr<Texture> solid(Color c) {
  return Texture::fromPixels(1, 1, std::vector<Color>{c}, {.filter = FilterMode::Point});
}

TEST_F(RenderTest, TheGuiPassRunsOncePerFrameAndPaintsOnce) {
  addCamera("Cam", 0, Color::black());
  auto* p = engine().createObject("Fade")->addComponent<Painter>();
  p->texture = solid(Color::white());
  p->rect = {0, 0, kWidth, kHeight};
  p->alpha = 0.5f;
  engine().step();
  EXPECT_EQ(p->runs, 1);
  // Half-transparent white over black, blended once: mid grey, not three quarters.
  const Rgba8 got = pixel(10, 10);
  // Half of 255 is 127.5, hence the margin of 2; a second blend would give about 191.
  EXPECT_NEAR(got.r, 128, 2);
  EXPECT_NEAR(got.g, 128, 2);
  engine().step();
  EXPECT_EQ(p->runs, 2);
}

TEST_F(RenderTest, TheGuiRectangleHasItsOriginAtTheTopLeft) {
  addCamera("Cam", 0, Color::black());
  auto* p = engine().createObject("Bar")->addComponent<Painter>();
  p->texture = solid(Color{1, 0, 0, 1});
  p->rect = {0, 0, kWidth, 8};
  engine().step();
  // Row 2 lies inside the 8-pixel bar. With a bottom-left origin the bar would cover rows 24 to 31
  // and this pixel would be black.
  EXPECT_EQ(pixel(30, 2), kRed);
  EXPECT_EQ(pixel(30, 20), kBlack);
}

TEST_F(RenderTest, LowerGuiDepthIsDrawnOnTopWhateverTheCallOrder) {
  addCamera("Cam", 0, Color::black());
  auto* front = engine().createObject("Front")->addComponent<Painter>();
  front->texture = solid(Color{0, 1, 0, 1});
  front->rect = {0, 0, kWidth, kHeight};
  front->depth = -1;
  auto* back = engine().createObject("Back")->addComponent<Painter>();
  back->texture = solid(Color{1, 0, 0, 1});
  back->rect = {0, 0, kWidth, kHeight};
  back->depth = 10;
  // Front was made first, so painting in creation order would leave red on top; green needs the
  // sort by depth.
  engine().step();
  EXPECT_EQ(pixel(32, 16), kGreen);
}

TEST_F(RenderTest, TheGuiIsDrawnOverTheCamerasAndTheOverlay) {
  addCamera("Cam", 0, Color{1, 0, 0, 1});
  addSprite("World", {0, 0, 0}, Color{0, 1, 0, 1}, 4);
  render().addOverlayPass([](DrawList& list) {
    DrawQuad q;
    q.corners[0] = {0, 0};
    q.corners[1] = {64, 0};
    q.corners[2] = {64, 32};
    q.corners[3] = {0, 32};
    q.color = Color{0, 1, 0, 1};
    list.add({}, q);
  });
  auto* p = engine().createObject("Top")->addComponent<Painter>();
  p->texture = solid(Color{0, 0, 1, 1});
  p->rect = {0, 0, 8, 8};
  engine().step();
  // The sprite and the overlay quad both cover the whole screen in green, so blue here means the
  // GUI was drawn after them.
  EXPECT_EQ(pixel(2, 2), kBlue);
  EXPECT_EQ(pixel(30, 20), kGreen);
}

}  // namespace
}  // namespace engine
