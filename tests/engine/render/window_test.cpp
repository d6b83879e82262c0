/*
 * Draws one scene twice, into a window and into an offscreen target of the same size, and requires
 * the two pictures to match pixel for pixel. Both go through a screenshot saved as PNG and read
 * back, so the comparison is between what the two render services write out. The test is skipped
 * when DISPLAY is not set.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "tests/engine/render/render_fixture.h"
#include "tests/support/display.h"

namespace engine {
namespace {

/// A small scene: a red background and a rotated green square.
void buildScene(Engine& e) {
  SceneObject* camObject = e.createObject("Camera");
  camObject->transform().setPosition({0, 0, -10});
  auto* cam = camObject->addComponent<Camera>();
  cam->orthographicSize = 1;
  cam->backgroundColor = Color{1, 0, 0, 1};
  SceneObject* square = e.createObject("Square");
  // The turn gives the square slanted edges, so the comparison also covers pixels along edges that
  // do not follow the pixel grid.
  square->transform().setLocalEulerAngles({0, 0, 30});
  auto tex = Texture::fromPixels(1, 1, std::vector<Color>{Color{0, 1, 0, 1}});
  square->addComponent<SpriteRenderer>()->setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 1));
}

// Returns the pixels row by row from the top, so (x, y) is at y * w + x. If the file cannot be
// loaded the result is empty and w and h keep the caller's values.
std::vector<Rgba8> loadPng(const std::filesystem::path& file, int& w, int& h) {
  std::vector<Rgba8> out;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return out;
  // RGBA32 means the bytes lie as R, G, B, A in memory on any machine, which the indexing below
  // relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  w = s->w;
  h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      out.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
  }
  SDL_FreeSurface(s);
  return out;
}

class Window : public testing::Test {
 protected:
  void SetUp() override {
    KESTRO_SKIP_WINDOW_TEST_IF(!std::getenv("DISPLAY"), "no DISPLAY; run under xvfb-run -a");
  }
};

TEST_F(Window, DrawsTheSameFrameAsTheOffscreenTarget) {
  kestro_test::TestEngine windowed;
  installRender(*windowed, {.window = true, .width = 160, .height = 120, .title = "test"});
  ASSERT_TRUE(windowed->service<RenderService>()->hasWindow());
  kestro_test::TestEngine headless;
  installRender(*headless, {.width = 160, .height = 120});
  buildScene(*windowed);
  buildScene(*headless);
  const auto a = windowed.data().path() / "window.png";
  const auto b = headless.data().path() / "offscreen.png";
  // The screenshots are requested before the step, whose frame they capture.
  windowed->service<RenderService>()->requestScreenshot(a);
  headless->service<RenderService>()->requestScreenshot(b);
  windowed->step();
  headless->step();

  int wa = 0, ha = 0, wb = 0, hb = 0;
  const auto pa = loadPng(a, wa, ha);
  const auto pb = loadPng(b, wb, hb);
  // These sizes must hold before the loop, which indexes pb by pa's length. A missing file leaves
  // them at 0 and stops the test here.
  ASSERT_EQ(wa, 160);
  ASSERT_EQ(ha, 120);
  ASSERT_EQ(wb, wa);
  ASSERT_EQ(hb, ha);
  int differing = 0;
  for (std::size_t i = 0; i < pa.size(); ++i) differing += pa[i] == pb[i] ? 0 : 1;
  EXPECT_EQ(differing, 0);
  // Row 60, column 80 is the centre: 60 * 160 + 80 = 9680. Matching pictures could both be blank,
  // so the colours are checked too.
  EXPECT_EQ(pa[60 * 160 + 80], kGreen);
  EXPECT_EQ(pa[2 * 160 + 2], kRed);
}

}  // namespace
}  // namespace engine
