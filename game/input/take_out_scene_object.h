#pragma once

namespace engine {
class SceneObject;
}

namespace game {

/// Parks scene objects off screen.
struct TakeOutSceneObject {
  /// Puts the object just beyond the right edge of the screen: its x becomes the main
  /// camera's world x at the right edge plus the full width of its renderer's bounds; y
  /// and z stay. Without a renderer or a main camera it logs why and leaves it in place.
  static void Right(engine::SceneObject& obj);
};

}  // namespace game
