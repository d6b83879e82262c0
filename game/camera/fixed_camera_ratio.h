#pragma once

#include "game/camera/fitted_camera.h"

namespace game {

/// Fits a 16:9 landscape design like AdaptativeCameraLandscape with other limits: bars at
/// the sides beyond 1.2 x 16:9, and its own box below 4:3. Logs the ratio to 16:9 and
/// "Largo" or "Ancho" at every fit. Fits again when the screen size changes.
class FixedCameraRatio : public FittedCamera {
 public:
  FixedCameraRatio() : FittedCamera(true) { targetWidth = 1770; }

 protected:
  CameraFit fit(float screenWidth, float screenHeight) override;
};

}  // namespace game
