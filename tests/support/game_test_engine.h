#pragma once

#include "engine/platform/input_injector.h"
#include "engine/render/camera.h"
#include "tests/support/test_engine.h"

namespace kestro_test {

/// A headless engine with every room installed, the game's types registered and a main
/// camera that shows 10.8 world units of height on a 1280x720 screen; touches are
/// injected at world points.
class GameTestEngine : public TestEngine {
 public:
  GameTestEngine();
  /// The same on an existing asset folder.
  explicit GameTestEngine(std::filesystem::path assetRoot);
  /// Rebuilds the engine on the same folders with every room, as a restart of the app would.
  void restart();
  /// The main camera of whatever scene is loaded (the one made here until a scene brings
  /// its own).
  engine::Camera& camera();
  engine::InputInjector& inject();
  /// The screen pixel (origin bottom-left) of a world point.
  engine::Vec2 pixelAt(engine::Vec2 world);
  void press(engine::Vec2 world, int finger = 0) { inject().press(pixelAt(world), finger); }
  void move(engine::Vec2 world, int finger = 0) { inject().move(pixelAt(world), finger); }
  void release(engine::Vec2 world, int finger = 0) { inject().release(pixelAt(world), finger); }
  /// A canvas with one image stretched over the whole screen, so that every point has a UI
  /// element over it; returns the image's object.
  engine::SceneObject* coverScreenWithUi();

 private:
  void setUp();
  engine::Handle<engine::Camera> camera_;
};

}  // namespace kestro_test
