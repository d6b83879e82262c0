// Whole frames of the game's scenes, headless: the busy chat and the phone call at 720p
// and 1080p, drawn by the software backend.
#include <benchmark/benchmark.h>

#include "bench/game_scenes.h"
#include "engine/render/render_service.h"

namespace {

using kestro_bench::GameScene;
using kestro_bench::GameSceneRun;

void BM_Frame(benchmark::State& state) {
  const auto scene = static_cast<GameScene>(state.range(0));
  GameSceneRun run(scene, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) {
    run.step();
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(kestro_bench::sceneName(scene)) + " drawn");
}
BENCHMARK(BM_Frame)
    ->ArgNames({"scene", "w", "h"})
    ->Args({0, 1280, 720})
    ->Args({0, 1920, 1080})
    ->Args({2, 1280, 720})
    ->Args({2, 1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
