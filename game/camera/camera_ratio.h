#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/render/camera.h"

namespace engine {
class Engine;
}

namespace game {

/// Boxes one camera to a wanted aspect ratio once, when created, with black bars drawn by
/// a background camera ("BackgroundCam") that it makes when bars are needed. The fitted
/// camera and the background camera are held as checked handles: both belong to the scene
/// they were made in, and once it is unloaded they read as gone, so a later SetCamera makes
/// a new background camera and the values below read as zero until a CameraRatio of the new
/// scene has found its camera. The fitted camera, its background camera and the wanted
/// ratio are shared by every CameraRatio of the running game, held by the engine.
class CameraRatio : public engine::Component {
 public:
  float _wantedAspectRatio = 1.7777778f;

  /// Fits the camera now to the wanted ratio; with no live camera, an error line and nothing.
  static void SetCamera(engine::Engine& engine);

  /// The fitted viewport in screen pixels (all 0 without a live camera).
  static int screenHeight(const engine::Engine& engine);
  static int screenWidth(const engine::Engine& engine);
  static int xOffset(const engine::Engine& engine);
  static int yOffset(const engine::Engine& engine);
  static engine::Rect screenRect(const engine::Engine& engine);
  /// The pointer relative to the viewport's bottom-left corner, in screen pixels.
  static engine::Vec3 mousePosition(const engine::Engine& engine);
  /// The GUI-pass pointer clamped into the viewport.
  static engine::Vec2 guiMousePosition(const engine::Engine& engine);

  static engine::Camera* camera(const engine::Engine& engine);
  static engine::Camera* backgroundCamera(const engine::Engine& engine);

 protected:
  void onCreate() override;
};

}  // namespace game
