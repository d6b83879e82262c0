#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/runner/click_point.h"
#include "game/app/game_loading_screen.h"
#include "tests/support/game_test_engine.h"

namespace kestro_test {

/// The shipped app (its assets and build list) on the simulated clock, on a small screen
/// that keeps the full-screen drawing of every frame quick.
class ShippedApp : public GameTestEngine {
 public:
  static std::filesystem::path assetRoot() {
    return std::filesystem::path(KESTRO_SOURCE_DIR) / "assets";
  }

  ShippedApp() : GameTestEngine(assetRoot()) { setUpApp(); }
  /// A restart of the app on the same data folder.
  void restart() {
    GameTestEngine::restart();
    setUpApp();
  }

  std::string scene() { return (*this)->activeScene().name(); }
  /// Runs frames (each through `frame`, plain steps by default) until the scene is in and
  /// the loading screen has closed; false after limitSeconds.
  bool reach(const std::string& name, double limitSeconds = 12,
             const std::function<void()>& frame = {}) {
    for (int f = 0; f < static_cast<int>(limitSeconds * 60); ++f) {
      game::GameLoadingScreen* screen = game::GameLoadingScreen::instance();
      if (scene() == name && !(screen && screen->onTransition())) return true;
      frame ? frame() : (*this)->step();
    }
    return false;
  }
  /// Presses and releases at the middle of the object at `path`, a frame each.
  void tap(const std::string& path, const std::function<void()>& frame = {}) {
    engine::SceneObject* target = (*this)->findByPath(path);
    ASSERT_NE(target, nullptr) << path;
    std::string why;
    auto point = engine::clickPointOf(**this, *target, why);
    ASSERT_TRUE(point) << why;
    inject().press(*point);
    frame ? frame() : (*this)->step();
    inject().release(*point);
    frame ? frame() : (*this)->step();
  }

 private:
  void setUpApp() {
    std::ifstream in(assetRoot() / "build.json");
    (*this)->sceneManager().setBuildList(
        engine::Json::parse(in)["scenes"].get<std::vector<std::string>>());
    (*this)->screen().setSize(320, 180);
  }
};

}  // namespace kestro_test
