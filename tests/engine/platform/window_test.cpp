#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "tests/support/display.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

class Window : public testing::Test {
 protected:
  void SetUp() override {
    KESTRO_SKIP_WINDOW_TEST_IF(!std::getenv("DISPLAY"), "no DISPLAY; run under xvfb-run -a");
  }
};

TEST_F(Window, AResizeChangesTheScreenSizeAndClosingQuits) {
  kestro_test::TestEngine e;
  engine::Window& window =
      installWindow(*e, {.window = true, .width = 160, .height = 120, .title = "test"});
  ASSERT_TRUE(window.hasWindow());
  EXPECT_EQ(e->screen().width(), 160);
  SDL_SetWindowSize(window.sdlWindow(), 200, 100);
  for (int i = 0; i < 50 && e->screen().width() != 200; ++i) {
    SDL_Delay(10);
    e->step();
  }
  EXPECT_EQ(e->screen().width(), 200);
  EXPECT_EQ(e->screen().height(), 100);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  e->step();
  EXPECT_TRUE(e->quitRequested());
}

TEST(WindowEvents, AQuitEventAsksTheEngineToQuitHeadlessToo) {
  kestro_test::TestEngine e;
  engine::Window& window = installWindow(*e, {.width = 8, .height = 8});
  std::vector<Uint32> seen;
  window.sdlEvents().subscribe(nullptr, [&](const SDL_Event& ev) { seen.push_back(ev.type); });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window.pushEvent(quit);
  e->step();
  EXPECT_TRUE(e->quitRequested());
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_QUIT}));
  EXPECT_EQ(window.frameEvents().size(), 1u);
  e->step();
  EXPECT_TRUE(window.frameEvents().empty());
}

}  // namespace
}  // namespace engine
