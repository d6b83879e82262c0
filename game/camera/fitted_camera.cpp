/*
 * Carries out the fitting for the derived cameras: onCreate and onUpdate read the screen size,
 * apply asks the virtual fit for figures and writes them to the camera. A derived class supplies
 * only the calculation.
 */
#include "game/camera/fitted_camera.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

engine::Vec2 currentScreenSize(const engine::Engine& engine) {
  const engine::Screen& screen = engine.screen();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

void FittedCamera::onCreate() {
  camera_ = getComponent<engine::Camera>();
  if (!camera_) {
    engine().log().error(object().path() + " (" + typeName() +
                         "): no Camera on this object; add one next to it.");
    return;
  }
  // This fit does not store the screen size, so a caching camera normally fits once more on its
  // first update.
  const engine::Vec2 screen = currentScreenSize(engine());
  apply(screen.x, screen.y);
}

void FittedCamera::onUpdate() {
  if (!camera_) return;
  const engine::Vec2 screen = currentScreenSize(engine());
  const int w = static_cast<int>(screen.x);
  const int h = static_cast<int>(screen.y);
  if (cachesScreenSize_ && w == ScreenSizeX && h == ScreenSizeY) return;
  apply(screen.x, screen.y);
  if (cachesScreenSize_) {
    ScreenSizeX = w;
    ScreenSizeY = h;
  }
}

void FittedCamera::apply(float w, float h) {
  const CameraFit f = fit(w, h);
  // Empty optionals leave the previous height and viewport in place; the orthographic size is
  // written at every fit.
  if (f.height) height = *f.height;
  camera_->orthographicSize = f.orthographicSize;
  if (f.viewport) camera_->viewport = *f.viewport;
}

void FittedCamera::setTargetWidth(int newTargetWidth, float seconds) {
  // The cast drops fractions, so a step at 1279.9 stores 1279.
  engine::ensureTweens(engine()).tweenFloat(
      this, [this] { return static_cast<float>(targetWidth); },
      [this](float v) { targetWidth = static_cast<int>(v); }, static_cast<float>(newTargetWidth),
      seconds);
}

}  // namespace game
