#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/camera/camera_fitting.h"

namespace engine {
class Engine;
}

namespace game {

/// The screen size the game sees now, in pixels, as floats.
engine::Vec2 currentScreenSize(const engine::Engine& engine);

/// Base of the cameras that fit the camera on their own object to the screen: it takes the
/// camera when created and fits it there already, so that whatever reads the camera while a
/// scene is being built (a parallax measuring the screen, say) sees the fitted view, as an
/// edited scene would be stored. Then, every frame, it fits again: always, or (with
/// cachesScreenSize) only when the screen size differs from the last fit's.
class FittedCamera : public engine::Component {
 public:
  /// Tweens targetWidth to newTargetWidth over seconds with the default ease, writing the
  /// value truncated toward zero at every step. A screen-size-cached camera uses the new
  /// width at its next fit, which happens when the screen size changes.
  void setTargetWidth(int newTargetWidth, float seconds);

  int targetWidth = 1920;
  float pixelsToUnits = 100;
  /// The visible height in design pixels of the last fit.
  int height = 0;
  int ScreenSizeX = 0;
  int ScreenSizeY = 0;

  engine::Camera* camera() const { return camera_.get(); }

 protected:
  explicit FittedCamera(bool cachesScreenSize) : cachesScreenSize_(cachesScreenSize) {}
  virtual CameraFit fit(float screenWidth, float screenHeight) = 0;

  void onCreate() override;
  void onUpdate() override;

 private:
  void apply(float screenWidth, float screenHeight);

  bool cachesScreenSize_;
  engine::Handle<engine::Camera> camera_;
};

}  // namespace game
