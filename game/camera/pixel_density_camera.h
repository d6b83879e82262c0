#pragma once

#include "game/camera/fitted_camera.h"

namespace game {

/// Keeps one world unit over pixelsToUnits screen pixels, every frame: bigger screens show
/// more of the world.
class PixelDensityCamera : public FittedCamera {
 public:
  PixelDensityCamera() : FittedCamera(false) {}

 protected:
  CameraFit fit(float screenWidth, float screenHeight) override;
};

}  // namespace game
