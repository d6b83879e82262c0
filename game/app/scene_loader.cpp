/*
 * Runs a delayed scene change as a routine beside a per-frame label effect. onStart raises the
 * flag that onUpdate tests and starts the routine, which waits, begins the load and then yields
 * frame by frame until the load reports done.
 */
#include "game/app/scene_loader.h"

#include "engine/core/engine.h"
#include "engine/core/math/math_utils.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

constexpr float kLoadDelaySeconds = 1.5f;

}  // namespace

void SceneLoader::onStart() {
  loadScene = true;
  startRoutine("LoadNewScene", LoadNewScene());
}

engine::Routine SceneLoader::LoadNewScene() {
  co_await engine::waitSeconds(kLoadDelaySeconds);
  auto load = engine().sceneManager().loadSceneAsync(scene);
  while (!load->isDone()) co_await engine::nextFrame();
}

void SceneLoader::onUpdate() {
  if (!loadScene) return;
  if (engine::SpriteRenderer* label = loadingText.get()) {
    const engine::Color c = label->color;
    // Game time 0.25 s gives alpha 0.25; 1.75 s is on the way down and gives 0.25 again.
    const float alpha = engine::pingPong(static_cast<float>(engine().time().time()), 1.0f);
    label->color = engine::Color{c.r, c.g, c.b, alpha};
  }
}

void SceneLoader::registerType(engine::TypeRegistry& types) {
  types.add<SceneLoader>("SceneLoader")
      .field("scene", &SceneLoader::scene)
      .field("loadingText", &SceneLoader::loadingText);
}

}  // namespace game
