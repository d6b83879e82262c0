// Whole frames of the game's scenes, headless: the busy chat and the phone call at 720p
// and 1080p, not drawn (as headless runs go when nothing reads the frame) and drawn by the
// software backend. Prints the median ms per frame side by side.
#include <cstdio>

#include "bench/bench_clock.h"
#include "bench/game_scenes.h"
#include "engine/render/render_service.h"

namespace {

using kestro_bench::GameScene;
using kestro_bench::GameSceneRun;

constexpr int kFrames = 240;

}  // namespace

int main() {
  std::printf("%-11s %-10s %12s %12s %14s\n", "scene", "screen", "not drawn", "software",
              "not drawn fps");
  struct Size {
    int w, h;
  };
  for (GameScene scene : {GameScene::BusyChat, GameScene::PhoneCall}) {
    for (Size size : {Size{1280, 720}, Size{1920, 1080}}) {
      GameSceneRun run(scene, size.w, size.h);
      auto& render = *run.engine().service<engine::RenderService>();
      const auto bare = kestro_bench::medianOf(kFrames, [&] { run.step(); });
      const auto drawn = kestro_bench::medianOf(kFrames, [&] {
        run.step();
        render.frame();
      });
      char screen[32];
      std::snprintf(screen, sizeof screen, "%dx%d", size.w, size.h);
      std::printf("%-11s %-10s %12.3f %12.3f %14.0f\n", kestro_bench::sceneName(scene), screen,
                  bare.wallMs, drawn.wallMs, 1000.0 / bare.wallMs);
      std::fflush(stdout);
    }
  }
}
