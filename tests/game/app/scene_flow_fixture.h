#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "tests/support/game_test_engine.h"

namespace kestro_test {

/// A game engine with a small build list of one-object scenes ("Intro", "Menu", "MgA" and
/// "MgB", an object named after each), so tests can watch which scene is in.
class SceneFlowTest : public testing::Test {
 protected:
  SceneFlowTest() {
    const std::vector<std::string> names{"Intro", "Menu", "MgA", "MgB"};
    for (const std::string& n : names) writeScene(n, R"({"objects": [{"name": ")" + n + R"("}]})");
    e->sceneManager().setBuildList(names);
    // Fades cover the whole screen every frame: a small one keeps the tests quick.
    e->screen().setSize(160, 90);
  }

  void writeScene(const std::string& name, const std::string& json) {
    e.assets().write("scenes/" + name + ".json", json);
  }
  /// The name of the loaded scene.
  std::string scene() { return e->activeScene().name(); }
  /// Loads scene data now as the scene at buildIndex.
  void start(const std::string& json, const std::string& name = "Test", int buildIndex = -1) {
    ASSERT_TRUE(e->sceneManager().loadSceneFromJson(engine::Json::parse(json), name, buildIndex));
  }
  /// Runs frames until pred holds (at most limit); the number run.
  template <class Pred>
  int framesUntil(Pred pred, int limit = 2000) {
    int n = 0;
    while (!pred() && n < limit) {
      e->step();
      ++n;
    }
    return n;
  }

  GameTestEngine e;
};

}  // namespace kestro_test
