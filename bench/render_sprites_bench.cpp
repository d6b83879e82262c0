// Collecting and drawing 2,000 sprites offscreen, one frame per iteration.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_install.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

// Builds the scene both scene-size arguments describe. The fixed seed gives the same positions and
// angles on each run, so timings compare like with like.
std::unique_ptr<Engine> makeScene(int sprites, int texturePixels) {
  EngineDesc desc;
  desc.assetRoot = "/nonexistent-kestro-bench-assets";
  desc.dataDir = std::filesystem::temp_directory_path() / "kestro-render-bench";
  desc.seed = 7;
  desc.loadBuildList = false;
  auto e = std::make_unique<Engine>(std::move(desc));
  installRender(*e, {.width = 1280, .height = 720});
  SceneObject* camObject = e->createObject("Camera");
  camObject->transform().setPosition({0, 0, -10});
  camObject->addComponent<Camera>()->orthographicSize = 3.6f;
  std::vector<Rgba8> px(static_cast<std::size_t>(texturePixels * texturePixels),
                        Rgba8{200, 120, 40, 255});
  auto tex = Texture::fromPixels(texturePixels, texturePixels, std::move(px));
  // One sprite over one flat-coloured, opaque texture is shared by all the objects, so the count
  // changes the drawing work and not the texture memory.
  auto sprite = Sprite::create(tex);
  Random& rng = e->random();
  for (int i = 0; i < sprites; ++i) {
    SceneObject* o = e->createObject("Sprite");
    o->transform().setPosition({rng.range(-6.0f, 6.0f), rng.range(-3.4f, 3.4f), 0});
    o->transform().setLocalEulerAngles({0, 0, rng.range(0.0f, 360.0f)});
    auto* r = o->addComponent<SpriteRenderer>();
    r->setSprite(sprite);
    // Orders cycle through 0 to 6, so creation order is not layer order: sprite 6 gets 6, but
    // sprite 7 gets 0 again.
    r->orderInLayer = i % 7;
  }
  // Stepping once here keeps the engine's first-frame work out of the timed loop.
  e->step();
  return e;
}

// range(0): sprites; range(1): texture size in pixels (100 per unit, so 32 px is 0.32 u).
void BM_RenderSprites(benchmark::State& state) {
  auto e = makeScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RenderService& render = *e->service<RenderService>();
  for (auto _ : state) {
    render.renderFrame();
    // The pointer escape and the memory clobber together force the pixel writes to happen, though
    // nothing reads them.
    benchmark::DoNotOptimize(render.frame().pixels.data());
    benchmark::ClobberMemory();
  }
  // Taken from the last frame only, not summed over iterations.
  state.counters["items"] = render.lastFrameStats().items;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderSprites)
    ->Args({2000, 32})
    ->Args({2000, 64})
    ->Args({200, 64})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
