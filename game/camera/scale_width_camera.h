#pragma once

#include "game/camera/fitted_camera.h"

namespace game {

/// Shows exactly targetWidth design pixels across on any screen, every frame.
class ScaleWidthCamera : public FittedCamera {
 public:
  ScaleWidthCamera() : FittedCamera(false) { targetWidth = 640; }

 protected:
  CameraFit fit(float screenWidth, float screenHeight) override;
};

}  // namespace game
