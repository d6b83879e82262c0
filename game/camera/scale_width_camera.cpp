/*
 * Hands the screen size and current settings straight to fitScaleWidth.
 */
#include "game/camera/scale_width_camera.h"

namespace game {

CameraFit ScaleWidthCamera::fit(float w, float h) {
  return fitScaleWidth(w, h, targetWidth, pixelsToUnits);
}

}  // namespace game
