// N float tweens from 0 to 1 over 1 s, quadratic in-out, each restarted when it ends,
// stepped at 1/60 s for 600 steps: our TweenEngine against tweeny, side by side.
// Prints ns per tween-step, the ratio, a checksum of every value written (so no work can be
// dropped), and the heap allocations made while stepping ours.

// tweeny's headers use the fixed-width integer types without including their header.
#include <cstdint>
// clang-format off
#include <tweeny/tweeny.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace {

// Counts every heap allocation of the program; only read around the timed loops.
std::size_t allocations = 0;

constexpr int kSteps = 600;
constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr int kRuns =
    7;  // best of, alternating the two, to keep the table steady on a busy machine

using Clock = std::chrono::steady_clock;

struct Result {
  double nsPerTweenStep = 0;
  double checksum = 0;
  std::size_t allocations = 0;
};

double sum(const std::vector<float>& values) {
  double s = 0;
  for (const float v : values) s += v;
  return s;
}

Result runOurs(int n) {
  engine::Engine engine;
  engine::TweenEngine& tweens = engine::ensureTweens(engine);
  engine::SceneObject* owner = engine.createObject("Owner");
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    float* value = &values[static_cast<std::size_t>(i)];
    tweens
        .tweenFloat(
            owner, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
        .setEase(engine::Ease::InOutQuad)
        .setLoops(-1, engine::LoopType::Restart);
  }
  Result r;
  Clock::duration spent{};
  const std::size_t allocationsBefore = allocations;
  for (int step = 0; step < kSteps; ++step) {
    const auto start = Clock::now();
    tweens.update(engine::ticksFromSeconds(kStepSeconds) * (step + 1));
    spent += Clock::now() - start;
    r.checksum += sum(values);
  }
  r.allocations = allocations - allocationsBefore;
  r.nsPerTweenStep = std::chrono::duration<double, std::nano>(spent).count() / n / kSteps;
  return r;
}

Result runTweeny(int n) {
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticInOut));
  }
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  Result r;
  Clock::duration spent{};
  const std::size_t allocationsBefore = allocations;
  for (int step = 0; step < kSteps; ++step) {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      tweeny::tween<float>& t = tweens[i];
      t.step(kStepSeconds);  // a fraction of the 1 s duration
      if (t.progress() >= 1.0f) t.seek(0.0f);
      values[i] = t.peek();
    }
    spent += Clock::now() - start;
    r.checksum += sum(values);
  }
  r.allocations = allocations - allocationsBefore;
  r.nsPerTweenStep = std::chrono::duration<double, std::nano>(spent).count() / n / kSteps;
  return r;
}

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

int main() {
  std::printf("%d steps of %.4f s; best of %d runs\n", kSteps, kStepSeconds, kRuns);
  std::printf("%9s  %12s  %12s  %8s  %14s  %14s  %10s\n", "N", "ours ns", "tweeny ns", "ratio",
              "ours checksum", "tweeny sum", "ours alloc");
  bool faster = true;
  for (const int n : {1'000, 10'000, 100'000}) {
    Result ours = runOurs(n);
    Result peer = runTweeny(n);
    for (int run = 1; run < kRuns; ++run) {
      const Result o = runOurs(n);
      if (o.nsPerTweenStep < ours.nsPerTweenStep) ours = o;
      const Result p = runTweeny(n);
      if (p.nsPerTweenStep < peer.nsPerTweenStep) peer = p;
    }
    const double ratio = peer.nsPerTweenStep / ours.nsPerTweenStep;
    faster = faster && ratio > 1.0;
    std::printf("%9d  %12.2f  %12.2f  %7.2fx  %14.1f  %14.1f  %10zu\n", n, ours.nsPerTweenStep,
                peer.nsPerTweenStep, ratio, ours.checksum, peer.checksum, ours.allocations);
  }
  std::printf("ratio = tweeny / ours; ours is %s at every N\n", faster ? "faster" : "NOT faster");
  return 0;
}
