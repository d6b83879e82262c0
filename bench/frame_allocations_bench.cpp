// Heap allocations per frame in steady state, counted by a replacement operator new: the
// idle chat, the chat during hearts and the phone call, headless, frames not drawn and
// drawn, with the hearts left at the end. Every figure should read 0. With
// KESTRO_ALLOCATION_STACKS=1 it prints the call stack of each allocation it counts.
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/game_scenes.h"
#include "engine/render/render_service.h"

// The replacements below pair malloc with free themselves; GCC cannot see that through
// the inlined standard allocators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
bool printStacks = false;
bool measuring = false;
thread_local bool inTrace = false;

void countAllocation() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (!printStacks || !measuring || inTrace) return;
  inTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "allocation:\n");
  backtrace_symbols_fd(frames, n, 2);
  inTrace = false;
}
}  // namespace

void* operator new(std::size_t size) {
  countAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  countAllocation();
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return ::operator new(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

int main() {
  using kestro_bench::GameScene;
  constexpr int kFrames = 60;
  printStacks = std::getenv("KESTRO_ALLOCATION_STACKS") != nullptr;
  {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside a measured frame
  }
  std::printf("%-12s %-10s %16s %8s\n", "scene", "frames", "allocations/frame", "hearts");
  for (GameScene scene : {GameScene::IdleChat, GameScene::BusyChat, GameScene::PhoneCall}) {
    for (bool drawn : {false, true}) {
      kestro_bench::GameSceneRun run(scene, 1280, 720);
      auto* render = run.engine().service<engine::RenderService>();
      // A second of frames first: buffers reach their steady sizes. The hearts are
      // measured without the taps that start them (input is not the steady state), a
      // third of a second after the last, while the hearts of the bursts are in the air.
      for (int i = 0; i < 60; ++i) {
        run.step();
        if (drawn) render->frame();
      }
      run.setTapping(false);
      for (int i = 0; i < 20; ++i) {
        run.step();
        if (drawn) render->frame();
      }
      const long before = allocations.load();
      measuring = true;
      for (int i = 0; i < kFrames; ++i) {
        run.step();
        if (drawn) render->frame();
      }
      measuring = false;
      const double perFrame = static_cast<double>(allocations.load() - before) / kFrames;
      engine::SceneObject* hearts = run.engine().findByPath("Hearts");
      std::printf("%-12s %-10s %16.2f %8zu\n", kestro_bench::sceneName(scene),
                  drawn ? "drawn" : "not drawn", perFrame, hearts ? hearts->childCount() : 0);
    }
  }
}
