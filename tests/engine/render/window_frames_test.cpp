/*
 * Checks when the render service redraws a window, when it leaves the shown picture alone, and
 * which renderer the automatic choice ends up with. Each test installs a 160 by 120 window on an
 * engine of its own, and the first two step frames and compare the service's frame counters. The
 * first also reads pixels back from the window, so a counter that moved without new pixels would
 * be noticed. All of them are skipped when DISPLAY is not set.
 */
#include <SDL.h>

#include <cstdlib>

#include "engine/platform/window.h"
#include "engine/render/renderer_choice.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/display.h"

namespace engine {
namespace {

constexpr RenderDesc kWindow{.window = true, .width = 160, .height = 120, .title = "test"};

/// A red background and a green square in the middle.
SpriteRenderer* buildSquareScene(Engine& e) {
  SceneObject* camObject = e.createObject("Camera");
  camObject->transform().setPosition({0, 0, -10});
  auto* cam = camObject->addComponent<Camera>();
  cam->orthographicSize = 1;
  cam->backgroundColor = Color{1, 0, 0, 1};
  SceneObject* square = e.createObject("Square");
  auto tex = Texture::fromPixels(1, 1, std::vector<Color>{Color{1, 1, 1, 1}});
  auto* sprite = square->addComponent<SpriteRenderer>();
  sprite->setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 2));
  sprite->color = Color{0, 1, 0, 1};
  return sprite;
}

// The window's own pixel at (x, y), as RGBA bytes.
Rgba8 windowPixel(engine::Window& window, int x, int y) {
  // SDL owns this surface along with the window, so it must not be freed here.
  SDL_Surface* s = SDL_GetWindowSurface(window.sdlWindow());
  if (!s) return {};
  Uint32 p = 0;
  // pitch is the length of a row in bytes and can exceed width * 4. The read assumes 4 bytes a
  // pixel; the order of the channels is left to SDL_GetRGBA and the surface's format.
  std::memcpy(&p, static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
  Rgba8 out;
  SDL_GetRGBA(p, s->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

class WindowFrames : public testing::Test {
 protected:
  void SetUp() override {
    KESTRO_SKIP_WINDOW_TEST_IF(!std::getenv("DISPLAY"), "no DISPLAY; run under xvfb-run -a");
  }
};

TEST_F(WindowFrames, AFrameThatShowsWhatTheWindowShowsIsNeitherDrawnNorPresented) {
  kestro_test::TestEngine e;
  installRender(*e, kWindow, RendererChoice::Software);
  RenderService& render = *e->service<RenderService>();
  ASSERT_TRUE(render.hasWindow());
  ASSERT_FALSE(render.drawsThroughGpu());
  SpriteRenderer* square = buildSquareScene(*e);
  for (int i = 0; i < 3; ++i) e->step();
  // Of three steps over an unchanged scene, the first draws and presents and the other two are
  // skipped.
  EXPECT_EQ(render.framesPresented(), 1u);
  EXPECT_EQ(render.framesSkipped(), 2u);
  EXPECT_EQ(render.framesRasterized(), 1u);

  square->color = Color{0, 0, 1, 1};
  e->step();
  EXPECT_EQ(render.framesPresented(), 2u);
  EXPECT_EQ(render.framesRasterized(), 2u);
  engine::Window& window = *e->service<engine::Window>();
  // (80, 60) is the middle of the 160 by 120 window, on the square; (2, 2) is in a corner, on the
  // background.
  EXPECT_EQ(windowPixel(window, 80, 60), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(windowPixel(window, 2, 2), (Rgba8{255, 0, 0, 255}));
}

TEST_F(WindowFrames, AnExposedOrResizedWindowIsDrawnAgain) {
  // A fresh engine for each event keeps the counts at 1 before the event and 2 after it.
  for (const auto what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    kestro_test::TestEngine e;
    installRender(*e, kWindow, RendererChoice::Software);
    RenderService& render = *e->service<RenderService>();
    buildSquareScene(*e);
    e->step();
    e->step();
    ASSERT_EQ(render.framesPresented(), 1u);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    e->service<engine::Window>()->pushEvent(event);
    e->step();
    EXPECT_EQ(render.framesPresented(), 2u) << int{what};
    // The event pays for one redraw only: the next unchanged frame is skipped again.
    e->step();
    EXPECT_EQ(render.framesPresented(), 2u) << int{what};
  }
}

TEST_F(WindowFrames, AutoDrawsWithTheSoftwareRasterizerWhereOpenGlRunsOnTheCpu) {
  kestro_test::TestEngine gpu;
  installRender(*gpu, kWindow, RendererChoice::Gpu);
  // The GPU engine is opened first just to learn the device's name, which decides what the
  // automatic choice should do below.
  const std::string device = gpu->service<RenderService>()->gpuDevice();
  KESTRO_SKIP_WINDOW_TEST_IF(device.empty(), "no OpenGL renderer opens here");

  kestro_test::TestEngine automatic;
  installRender(*automatic, kWindow, RendererChoice::Auto);
  const bool software = isSoftwareOpenGl(device);
  EXPECT_EQ(automatic->service<RenderService>()->drawsThroughGpu(), !software) << device;
  // The log line is expected exactly when the device is a software one, so a hardware device must
  // not produce it.
  EXPECT_EQ(automatic.logged().contains(LogLevel::Info, "OpenGL here runs on the CPU (" + device),
            software);
}

}  // namespace
}  // namespace engine
