/*
 * Sets only the orthographic size; viewport and height stay empty and therefore unchanged.
 */
#include "game/camera/pixel_density_camera.h"

namespace game {

CameraFit PixelDensityCamera::fit(float, float h) {
  CameraFit fit;
  fit.orthographicSize = pixelDensityOrthographicSize(h, pixelsToUnits);
  return fit;
}

}  // namespace game
