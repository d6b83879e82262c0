/*
 * Delays, then loads the next scene in the background. onStart launches LoadNewScene, which after
 * its wait starts LoadingAnimation as a second routine and polls the load until it is done.
 */
#include "game/app/load_intro.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/ui_label.h"

namespace game {

namespace {

constexpr float kWaitSeconds = 5.5f;
constexpr float kPollSeconds = 0.1f;
constexpr float kDarkenSeconds = 1.0f;
constexpr float kBlankSeconds = 0.2f;

}  // namespace

void LoadIntro::onStart() {
  loadScene = true;
  startRoutine("LoadNewScene", LoadNewScene());
  engine().settings().setInt("MenuScrolled", -1);
}

engine::Routine LoadIntro::LoadNewScene() {
  co_await engine::waitSeconds(kWaitSeconds);
  // Started before the load so that the label is already handled while the load is polled.
  startRoutine("LoadingAnimation", LoadingAnimation());
  auto load = engine().sceneManager().loadSceneAsync(scene);
  while (!load->isDone()) co_await engine::waitSeconds(kPollSeconds);
}

engine::Routine LoadIntro::LoadingAnimation() {
  if (engine::UiLabel* label = LoadingText.get()) {
    engine::ensureTweens(engine()).tweenColor(*label, engine::Color::black(), kDarkenSeconds);
  }
  // The loop has no exit of its own: it lasts until the routine is stopped.
  for (;;) {
    // The handle is resolved again on each pass, because the label may be gone after a wait.
    if (engine::UiLabel* label = LoadingText.get()) label->setText("");
    co_await engine::waitSeconds(kBlankSeconds);
  }
}

void LoadIntro::registerType(engine::TypeRegistry& types) {
  types.add<LoadIntro>("LoadIntro")
      .field("LoadingText", &LoadIntro::LoadingText)
      .field("scene", &LoadIntro::scene)
      .operation("LoadingAnimation", &LoadIntro::LoadingAnimation);
}

}  // namespace game
