/*
 * Passes the current settings to fitFixedRatio and logs two lines per fit, the ratio first, before
 * returning its result.
 */
#include "game/camera/fixed_camera_ratio.h"

#include <sstream>

#include "engine/core/engine.h"

namespace game {

CameraFit FixedCameraRatio::fit(float w, float h) {
  const FixedRatioFit f = fitFixedRatio(w, h, targetWidth, pixelsToUnits);
  std::ostringstream ratio;
  ratio << f.ratio;
  engine().log().info(ratio.str());
  engine().log().info(f.wider ? "Largo" : "Ancho");
  return f.fit;
}

}  // namespace game
