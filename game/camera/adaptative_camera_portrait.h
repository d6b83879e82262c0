#pragma once

#include "game/camera/fitted_camera.h"

namespace game {

/// Fits a 9:16 portrait design (targetWidth design pixels across): taller screens show more
/// above and below up to 1:2, wider ones a design height of 1920 up to 3:4; beyond, bars box
/// the view. Fits again when the screen size changes.
class AdaptativeCameraPortrait : public FittedCamera {
 public:
  AdaptativeCameraPortrait() : FittedCamera(true) { targetWidth = 1080; }

 protected:
  CameraFit fit(float screenWidth, float screenHeight) override;
};

}  // namespace game
