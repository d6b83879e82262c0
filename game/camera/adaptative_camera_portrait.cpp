/*
 * Passes the screen size and the design settings to fitAdaptativePortrait.
 */
#include "game/camera/adaptative_camera_portrait.h"

namespace game {

CameraFit AdaptativeCameraPortrait::fit(float w, float h) {
  return fitAdaptativePortrait(w, h, targetWidth, pixelsToUnits);
}

}  // namespace game
