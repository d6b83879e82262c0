/*
 * Passes the screen size and the design settings to fitAdaptativeLandscape.
 */
#include "game/camera/adaptative_camera_landscape.h"

namespace game {

CameraFit AdaptativeCameraLandscape::fit(float w, float h) {
  return fitAdaptativeLandscape(w, h, targetWidth, pixelsToUnits);
}

}  // namespace game
