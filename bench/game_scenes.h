// The game's own scenes, headless on the simulated clock, kept in the states the frame
// benchmarks measure: the busy chat (a burst of hearts kept going) and the phone call.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input_injector.h"
#include "engine/runner/click_point.h"
#include "engine/runner/install_rooms.h"
#include "game/register_game_types.h"

namespace kestro_bench {

enum class GameScene { BusyChat, IdleChat, PhoneCall };

inline const char* sceneName(GameScene s) {
  switch (s) {
    case GameScene::BusyChat:
      return "busy chat";
    case GameScene::IdleChat:
      return "idle chat";
    case GameScene::PhoneCall:
      return "phone call";
  }
  return "?";
}

/// One of the game's scenes loaded from the source tree's assets, with every room
/// installed as a headless run has them.
class GameSceneRun {
 public:
  GameSceneRun(GameScene scene, int width, int height) : scene_(scene) {
    engine::EngineDesc desc;
    desc.assetRoot = std::filesystem::path(KESTRO_SOURCE_DIR) / "assets";
    desc.dataDir = std::filesystem::temp_directory_path() / "kestro-frame-bench";
    desc.seed = 7;
    desc.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
    engine_ = std::make_unique<engine::Engine>(std::move(desc));
    engine::RunOptions options;
    options.headless = true;
    options.sound = false;
    options.screenWidth = width;
    options.screenHeight = height;
    engine::installRooms(*engine_, options);
    game::registerGameTypes(*engine_);
    const bool chat = scene != GameScene::PhoneCall;
    engine_->sceneManager().loadSceneNow(chat ? "MgValmora" : "MgPrincessCall");
    if (chat) {
      runUntil(1.0);
      click("Canvas/ArrowRight");
      runUntil(1.6);
    }
    // Past the warm-up: the hearts of the first bursts are up, the pools hold their clones.
    if (scene == GameScene::BusyChat) {
      // The button does not move: aim once, so the driver itself allocates nothing a frame.
      heartEyes_ = pointOf("Canvas/Keyboard/EmojiPage1/Emoji5Button");
      for (int i = 0; i < 6; ++i) keepBusy(60);
    } else {
      runUntil(9.0);  // the phone rings from 8 s
    }
  }

  engine::Engine& engine() { return *engine_; }
  /// Stops (or resumes) the taps that keep the hearts coming; the hearts already out go on.
  void setTapping(bool on) { tapping_ = on; }

  /// Runs one frame; in the busy chat, heart eyes are sent again every second unless
  /// tapping is off.
  void step() {
    if (scene_ == GameScene::BusyChat && tapping_ && frame_ % 60 == 0) tapHeartEyes();
    ++frame_;
    engine_->step();
  }

 private:
  void keepBusy(int frames) {
    for (int i = 0; i < frames; ++i) step();
  }
  void runUntil(double seconds) {
    while (engine_->time().time() + 1e-9 < seconds) engine_->step();
  }
  void tapHeartEyes() {
    if (heartEyes_) engine_->service<engine::InputInjector>()->tap(*heartEyes_);
  }
  std::optional<engine::Vec2> pointOf(const std::string& path) {
    engine::SceneObject* o = engine_->findByPath(path);
    std::string why;
    return o ? engine::clickPointOf(*engine_, *o, why) : std::nullopt;
  }
  void click(const std::string& path) {
    if (auto point = pointOf(path)) engine_->service<engine::InputInjector>()->tap(*point);
  }

  GameScene scene_;
  std::unique_ptr<engine::Engine> engine_;
  long frame_ = 0;
  bool tapping_ = true;
  std::optional<engine::Vec2> heartEyes_;
};

}  // namespace kestro_bench
