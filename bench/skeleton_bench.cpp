// Per-frame cost of playing the demo skeleton: advancing the tracks, posing and updating bone
// transforms for 100 characters, with and without building their triangles for drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data_reader.h"
#include "engine/skeleton/skeleton_mesh.h"

namespace {

using namespace engine;

constexpr int kCharacters = 100;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Finds the data relative to this source file's compile-time path, two parents up from it, so the
// source tree must still be there at run time. If the file cannot be opened the text stays empty
// and json::parse throws.
std::shared_ptr<SkeletonData> demoData() {
  const auto file = std::filesystem::path(__FILE__).parent_path().parent_path() /
                    "assets/skeletons/demo/demo.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return parseSkeletonData(nlohmann::json::parse(text.str()), "skeletons/demo/demo");
}

// All the skeletons and states are built from one shared SkeletonData. The log and data are
// declared first, so they exist before the states are made from them and are destroyed after them.
struct Crowd {
  Log log;
  std::shared_ptr<SkeletonData> data = demoData();
  std::vector<std::unique_ptr<Skeleton>> skeletons;
  std::vector<std::unique_ptr<AnimationState>> states;

  Crowd() {
    for (int i = 0; i < kCharacters; ++i) {
      skeletons.push_back(std::make_unique<Skeleton>(data));
      states.push_back(std::make_unique<AnimationState>(data, log));
      // Odd characters wave and even ones idle; the update below then starts character 99 about
      // 1.29 s in.
      states.back()->setAnimation(0, i % 2 ? "wave" : "idle", true);
      // Spread the characters over the loop, and keep some of them mixing.
      states.back()->update(0.013f * static_cast<float>(i));
    }
  }

  // Each character is advanced, then posed, then has its world transforms updated; any other order
  // would leave the transforms a frame behind the animation.
  void frame(int frameIndex) {
    for (int i = 0; i < kCharacters; ++i) {
      // Switches each character once per 90 frames, staggered by index so that one or two change
      // in any frame: frame 0 switches characters 0 and 90, frame 20 only 70.
      if ((frameIndex + i) % 90 == 0) {
        states[i]->setAnimation(
            0, states[i]->current(0)->animationName() == "idle" ? "wave" : "idle", true);
      }
      states[i]->update(kFrameSeconds);
      states[i]->apply(*skeletons[i]);
      skeletons[i]->updateWorldTransforms();
    }
  }
};

void BM_UpdateAndApply100DemoSkeletons(benchmark::State& state) {
  Crowd crowd;
  int frame = 0;
  for (auto _ : state) {
    crowd.frame(frame++);
    // Reading one result of the last skeleton keeps the posing work from being optimised away.
    benchmark::DoNotOptimize(crowd.skeletons.back()->boneWorldPosition(1));
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_UpdateAndApply100DemoSkeletons);

void BM_UpdateApplyAndMesh100DemoSkeletons(benchmark::State& state) {
  Crowd crowd;
  // Created once outside the loop, so constructing the meshes is not timed.
  std::vector<SkeletonMesh> meshes(kCharacters);
  int frame = 0;
  for (auto _ : state) {
    crowd.frame(frame++);
    for (int i = 0; i < kCharacters; ++i)
      meshes[i].build(*crowd.skeletons[i], Affine2::identity(), Color::white());
    benchmark::DoNotOptimize(meshes.back().vertices().data());
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_UpdateApplyAndMesh100DemoSkeletons);

}  // namespace

BENCHMARK_MAIN();
