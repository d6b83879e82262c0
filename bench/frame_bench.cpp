// Whole frames of the game's scenes on the simulated clock: the busy chat and the phone
// call at 720p and 1080p. Side by side, in ms per frame (medians): not drawn (a headless run
// that reads no frame, as `kestro --headless` without screenshots: nothing recorded),
// recorded (draw lists built and sorted, never rasterized), drawn by our software backend, the same
// recorded frame drawn by SDL's own software renderer (the peer every SDL user has), and drawn
// through the GPU backend on a window where an accelerated renderer opens (wall and process CPU
// time). Pin it to two cores (taskset -c A,B) for the figures in the notes.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/bench_clock.h"
#include "bench/game_scenes.h"
#include "engine/render/gpu_backend.h"
#include "engine/render/render_service.h"

namespace {

using kestro_bench::GameScene;
using kestro_bench::GameSceneRun;

constexpr int kFrames = 240;

/// SDL's software renderer on a surface of the screen's size.
std::unique_ptr<engine::GpuBackend> sdlSoftwarePeer(int w, int h, SDL_Surface*& surface) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  return r ? std::make_unique<engine::GpuBackend>(r) : nullptr;
}

}  // namespace

int main() {
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::GpuBackend> gpu;
  if (std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    window = SDL_CreateWindow("frame bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
    gpu = engine::GpuBackend::openAccelerated(window);
  }
  std::printf("GPU backend: %s\n",
              gpu ? gpu->name() : "none (no display or no accelerated renderer)");
  std::printf("%-11s %-10s %10s %10s %10s %10s %8s %10s %10s %12s %12s\n", "scene", "screen",
              "not drawn", "recorded", "software", "SDL soft", "ours/SDL", "GPU wall", "GPU CPU",
              "fps undrawn", "x real time");
  struct Size {
    int w, h;
  };
  for (GameScene scene : {GameScene::BusyChat, GameScene::PhoneCall}) {
    for (Size size : {Size{1280, 720}, Size{1920, 1080}}) {
      GameSceneRun run(scene, size.w, size.h);
      auto& render = *run.engine().service<engine::RenderService>();
      SDL_Surface* surface = nullptr;
      auto peer = sdlSoftwarePeer(size.w, size.h, surface);
      render.setRecordsEveryFrame(false);
      const auto undrawn = kestro_bench::medianOf(kFrames, [&] { run.step(); });
      render.setRecordsEveryFrame(true);
      const auto bare = kestro_bench::medianOf(kFrames, [&] { run.step(); });
      const auto ours = kestro_bench::medianOf(kFrames, [&] {
        run.step();
        render.frame();
      });
      // The peer draws the frame our step recorded; the step itself is timed apart.
      const auto sdl = kestro_bench::medianOf(kFrames, [&] {
        run.step();
        if (peer) peer->draw(render.recordedFrame());
      });
      kestro_bench::Timing onGpu{};
      if (gpu) {
        SDL_SetWindowSize(window, size.w, size.h);
        onGpu = kestro_bench::medianOf(kFrames, [&] {
          run.step();
          gpu->draw(render.recordedFrame());
          gpu->present();
        });
      }
      const double sdlDraw = sdl.wallMs - bare.wallMs;
      const double oursDraw = ours.wallMs - bare.wallMs;
      char screen[32];
      std::snprintf(screen, sizeof screen, "%dx%d", size.w, size.h);
      std::printf("%-11s %-10s %10.4f %10.4f %10.3f %10.3f %8.2f %10.3f %10.3f %12.0f %12.0f\n",
                  kestro_bench::sceneName(scene), screen, undrawn.wallMs, bare.wallMs, ours.wallMs,
                  sdl.wallMs, oursDraw / sdlDraw, onGpu.wallMs, onGpu.cpuMs,
                  1000.0 / undrawn.wallMs, 1000.0 / 60.0 / undrawn.wallMs);
      std::fflush(stdout);
      peer.reset();
      if (surface) SDL_FreeSurface(surface);
    }
  }
  gpu.reset();
  if (window) SDL_DestroyWindow(window);
}
