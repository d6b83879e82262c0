// The software frame alone: the busy chat and the phone call at 720p and 1080p, the frame
// each step records drawn whole by our software backend, drawn as the window draws it
// (only the rectangles that changed since the last frame shown), and drawn by SDL's own
// software renderer from the same draw list. Wall and process CPU time per frame in ms,
// medians. Pin it to two cores (taskset -c A,B) for the figures in the notes.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "bench/bench_clock.h"
#include "bench/game_scenes.h"
#include "engine/render/frame_damage.h"
#include "engine/render/gpu_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/software_backend.h"

namespace {

using kestro_bench::GameScene;
using kestro_bench::GameSceneRun;
using kestro_bench::Timing;

constexpr int kFrames = 240;

// The time of draw(frame) for kFrames frames of the run, the step itself left out.
template <class Draw>
Timing drawTime(GameSceneRun& run, Draw&& draw) {
  auto& render = *run.engine().service<engine::RenderService>();
  std::vector<double> wall;
  std::vector<double> cpu;
  for (int i = 0; i < kFrames; ++i) {
    run.step();
    const Timing t = kestro_bench::medianOf(1, [&] { draw(render.recordedFrame()); });
    wall.push_back(t.wallMs);
    cpu.push_back(t.cpuMs);
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(wall), median(cpu)};
}

}  // namespace

int main() {
  std::printf("%-11s %-10s %21s %21s %21s %10s\n", "scene", "screen", "whole (wall / CPU)",
              "changed (wall / CPU)", "SDL soft (wall / CPU)", "whole/SDL");
  struct Size {
    int w, h;
  };
  for (GameScene scene : {GameScene::BusyChat, GameScene::PhoneCall}) {
    for (Size size : {Size{1280, 720}, Size{1920, 1080}}) {
      GameSceneRun run(scene, size.w, size.h);
      run.engine().service<engine::RenderService>()->setRecordsEveryFrame(true);
      engine::SoftwareBackend whole;
      const Timing ours = drawTime(run, [&](const engine::RecordedFrame& f) { whole.draw(f); });
      engine::SoftwareBackend windowed;
      engine::FrameDamage damage;
      const Timing changed = drawTime(
          run, [&](const engine::RecordedFrame& f) { windowed.drawRegions(f, damage.update(f)); });
      SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
      auto peer = r ? std::make_unique<engine::GpuBackend>(r) : nullptr;
      const Timing sdl = drawTime(run, [&](const engine::RecordedFrame& f) {
        if (peer) peer->draw(f);
      });
      peer.reset();
      if (surface) SDL_FreeSurface(surface);
      char screen[32];
      std::snprintf(screen, sizeof screen, "%dx%d", size.w, size.h);
      std::printf("%-11s %-10s %10.3f / %8.3f %10.3f / %8.3f %10.3f / %8.3f %10.2f\n",
                  kestro_bench::sceneName(scene), screen, ours.wallMs, ours.cpuMs, changed.wallMs,
                  changed.cpuMs, sdl.wallMs, sdl.cpuMs, ours.wallMs / sdl.wallMs);
      std::fflush(stdout);
    }
  }
}
