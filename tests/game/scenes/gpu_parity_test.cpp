// Every scene of the build list drawn through the window's GPU renderer and through the
// software rasterizer, compared. Needs a display with OpenGL: run under xvfb-run, where
// Mesa's software OpenGL answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/core/json_reader.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_service.h"
#include "engine/runner/install_rooms.h"
#include "game/register_game_types.h"
#include "tests/support/display.h"
#include "tests/support/test_engine.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(KESTRO_SOURCE_DIR) / "assets";

std::vector<std::string> buildList() {
  std::ifstream in(kAssets / "build.json");
  const engine::Json build = engine::Json::parse(in);
  std::vector<std::string> names;
  for (const auto& n : build.at("scenes")) names.push_back(n.get<std::string>());
  return names;
}

/// How far two frames are apart: pixels whose largest channel difference passes a bound.
struct Difference {
  double overEight = 0;       // share of pixels differing by more than 8 in some channel
  double overFortyEight = 0;  // ... by more than 48: a different colour, not a shade
  double meanAbsolute = 0;    // mean channel difference over all pixels
};

Difference compare(const engine::Image& a, const engine::Image& b) {
  Difference d;
  long over8 = 0;
  long over48 = 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const engine::Rgba8 p = a.pixels[i];
    const engine::Rgba8 q = b.pixels[i];
    const int dr = std::abs(p.r - q.r);
    const int dg = std::abs(p.g - q.g);
    const int db = std::abs(p.b - q.b);
    const int m = std::max({dr, dg, db});
    over8 += m > 8 ? 1 : 0;
    over48 += m > 48 ? 1 : 0;
    sum += dr + dg + db;
  }
  const auto n = static_cast<double>(a.pixels.size());
  d.overEight = static_cast<double>(over8) / n;
  d.overFortyEight = static_cast<double>(over48) / n;
  d.meanAbsolute = sum / (3 * n);
  return d;
}

class GpuParity : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    KESTRO_SKIP_WINDOW_TEST_IF(!std::getenv("DISPLAY"), "no DISPLAY; run under xvfb-run -a");
  }
};

// The GPU filters and rasterizes in its own arithmetic: an edge that passes through a pixel
// centre may land a pixel apart, and filter weights of other precision move filtered
// texels a few steps. So pixels agree within 8 steps but for a sliver at edges: under 0.5%
// of them differ by more, under 0.1% show another colour (more than 48 steps), and the
// mean difference stays under half a step. Mesa's software OpenGL measures about 0.001%
// and 0.001 (a few pixels of a frame); the bounds leave room for real GPUs' filtering.
// A missing sprite, a wrong texture, a flipped row order or a straight-alpha blend of
// premultiplied texels each break them by far.
TEST_P(GpuParity, TheGpuDrawsTheSceneAsTheSoftwareRasterizerDoes) {
  kestro_test::TestEngine e(kAssets);
  e->sceneManager().setBuildList(buildList());
  engine::RunOptions options;
  options.headless = false;
  options.sound = false;
  options.screenWidth = 640;
  options.screenHeight = 360;
  // Whatever OpenGL answers, software or not: it is the GPU path being checked.
  options.renderer = engine::RendererChoice::Gpu;
  engine::installRooms(*e, options);
  game::registerGameTypes(*e);
  auto& render = *e->service<engine::RenderService>();
  KESTRO_SKIP_WINDOW_TEST_IF(!render.drawsThroughGpu(), "no accelerated renderer opens here");
  ASSERT_TRUE(e->sceneManager().loadSceneNow(GetParam()));
  for (double moment : {0.5, 2.5}) {
    while (e->time().time() + 1e-9 < moment) e->step();
    const engine::Image software = render.frame();
    const engine::Image gpu = render.readWindowFrame();
    ASSERT_EQ(gpu.width, software.width);
    ASSERT_EQ(gpu.height, software.height);
    const Difference d = compare(software, gpu);
    EXPECT_LT(d.overEight, 0.005) << GetParam() << " at " << moment << " s";
    EXPECT_LT(d.overFortyEight, 0.001) << GetParam() << " at " << moment << " s";
    EXPECT_LT(d.meanAbsolute, 0.5) << GetParam() << " at " << moment << " s";
    std::cout << GetParam() << " at " << moment << " s: " << d.overEight * 100 << "% over 8, "
              << d.overFortyEight * 100 << "% over 48, mean " << d.meanAbsolute << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, GpuParity, testing::ValuesIn(buildList()),
                         [](const auto& info) { return info.param; });

}  // namespace
