#pragma once

#include "game/camera/fitted_camera.h"

namespace game {

/// Fits a 16:9 landscape design (targetWidth design pixels across, pixelsToUnits to a world
/// unit): wider screens show more at the sides up to 2:1, narrower ones more above and
/// below down to 4:3; beyond, bars box the view. Fits again when the screen size changes.
class AdaptativeCameraLandscape : public FittedCamera {
 public:
  AdaptativeCameraLandscape() : FittedCamera(true) { targetWidth = 1920; }

 protected:
  CameraFit fit(float screenWidth, float screenHeight) override;
};

}  // namespace game
