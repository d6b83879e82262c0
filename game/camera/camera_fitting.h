#pragma once

#include <optional>

#include "engine/core/math/rect.h"

namespace game {

/// What a fitting camera writes into its camera for one screen size. Pure functions of the
/// screen size and the component's settings, so that every figure can be checked in a table.
struct CameraFit {
  /// Half the visible world height, in world units.
  float orthographicSize = 5;
  /// Fractions of the screen, origin bottom-left; empty leaves the viewport as it was.
  std::optional<engine::Rect> viewport;
  /// The visible height in design pixels; empty leaves the component's value as it was.
  std::optional<int> height;
};

/// The 16:9 landscape design: full design height up to 2:1 screens, full design width down
/// to 4:3, bars beyond.
CameraFit fitAdaptativeLandscape(float screenWidth, float screenHeight, int targetWidth,
                                 float pixelsToUnits);
/// The 9:16 portrait design: full design width down to 1:2 screens, a design height of 1920
/// up to 3:4, bars beyond.
CameraFit fitAdaptativePortrait(float screenWidth, float screenHeight, int targetWidth,
                                float pixelsToUnits);

/// FixedCameraRatio's fit, and the ratio to 16:9 and branch it logs.
struct FixedRatioFit {
  CameraFit fit;
  float ratio = 1;
  bool wider = false;
};
FixedRatioFit fitFixedRatio(float screenWidth, float screenHeight, int targetWidth,
                            float pixelsToUnits);

/// Always targetWidth design pixels across.
CameraFit fitScaleWidth(float screenWidth, float screenHeight, int targetWidth,
                        float pixelsToUnits);
/// One world unit over pixelsToUnits screen pixels.
float pixelDensityOrthographicSize(float screenHeight, float pixelsToUnits);

/// CameraRatio's viewport for a wanted aspect ratio; `matches` when the screen's ratio and
/// the wanted one agree to two truncated decimals (then no bars are needed).
struct RatioViewport {
  engine::Rect viewport;
  bool matches = false;
};
RatioViewport cameraRatioViewport(float screenWidth, float screenHeight, float wantedAspectRatio);

/// CameraResolution's 16:9 box: pillarbox above 16:9, letterbox below.
engine::Rect cameraResolutionViewport(float screenWidth, float screenHeight);

}  // namespace game
