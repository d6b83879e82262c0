/*
 * Keeps the viewport of the camera beside it in step with the screen, comparing whole-pixel sizes
 * each frame and refitting only on a difference.
 */
#include "game/camera/camera_resolution.h"

#include "engine/core/engine.h"
#include "game/camera/camera_fitting.h"
#include "game/camera/fitted_camera.h"

namespace game {

void CameraResolution::onCreate() {
  camera_ = getComponent<engine::Camera>();
  if (!camera_)
    engine().log().error(object().path() +
                         " (CameraResolution): no Camera on this object; add one next to it.");
}

void CameraResolution::onUpdate() {
  if (!camera_) return;
  const engine::Vec2 s = currentScreenSize(engine());
  const int w = static_cast<int>(s.x);
  const int h = static_cast<int>(s.y);
  // The stored size starts at 0 x 0, so the first frame with a real screen size does fit.
  if (w == ScreenSizeX && h == ScreenSizeY) return;
  camera_->viewport = cameraResolutionViewport(s.x, s.y);
  ScreenSizeX = w;
  ScreenSizeY = h;
}

}  // namespace game
