/*
 * Computes orthographic sizes and viewports from a screen size and a design width. Most fits
 * divide the screen's aspect by the design's, so 1 means an exact match, and pick a branch by that
 * ratio. Viewports are fractions of the screen, centred between the bars. Screen sizes and
 * pixelsToUnits act as divisors and must be positive.
 */
#include "game/camera/camera_fitting.h"

#include "engine/core/math/math_utils.h"

namespace game {

namespace {

constexpr float kLandscapeAspect = 1.7777778f;
constexpr float kPortraitAspect = 0.5625f;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest(float value) {
  return static_cast<int>(engine::roundHalfToEven(value));
}

constexpr engine::Rect kWholeScreen{0, 0, 1, 1};

}  // namespace

CameraFit fitAdaptativeLandscape(float w, float h, int targetWidth, float pixelsToUnits) {
  const float r = (w / h) / kLandscapeAspect;
  CameraFit fit;
  if (r > 1) {
    // The integer division comes first, so a width that is no multiple of 16 loses its remainder:
    // 1920 gives 1080, but 1000 gives 62 * 9 = 558.
    const int height = (targetWidth / 16) * 9;
    fit.height = height;
    fit.orthographicSize = static_cast<float>(height) / pixelsToUnits * 0.5f;
    // 1.125 times 16:9 is 2:1. A 2400x1000 screen has r = 1.35, so the view is 0.833 wide with a
    // bar of 0.083 on each side.
    if (r > 1.125f) {
      fit.viewport = engine::Rect{(1 - 1.125f / r) * 0.5f, 0, 1.125f / r, 1};
    } else {
      fit.viewport = kWholeScreen;
    }
    return fit;
  }
  const int height = nearest(static_cast<float>(targetWidth) / w * h);
  fit.height = height;
  if (r <= 0.75f) {
    // Scales the height back to what 4:3 shows. For 1000x1000 and a width of 1920, r is 0.5625 and
    // height 1920, which becomes 1440; the viewport is 0.75 high and starts at 0.125.
    fit.orthographicSize = (r * static_cast<float>(height) / 0.75f) / pixelsToUnits * 0.5f;
    fit.viewport = engine::Rect{0, (1 - r / 0.75f) * 0.5f, 1, r / 0.75f};
  } else {
    fit.orthographicSize = static_cast<float>(height) / pixelsToUnits * 0.5f;
    fit.viewport = kWholeScreen;
  }
  return fit;
}

CameraFit fitAdaptativePortrait(float w, float h, int targetWidth, float pixelsToUnits) {
  // Inverted compared with the landscape fit: above 1 the screen is taller than the design.
  const float x = kPortraitAspect / (w / h);
  CameraFit fit;
  if (x > 1) {
    const int height = nearest(static_cast<float>(targetWidth) * h / w);
    fit.height = height;
    if (x > 1.125f) {
      // For 1080x2400 and a width of 1080, x is 1.25 and height 2400; the visible part is 2160, in
      // a viewport 0.9 high.
      fit.orthographicSize = (static_cast<float>(height) * 1.125f / x) / pixelsToUnits * 0.5f;
      fit.viewport = engine::Rect{0, (1 - 1.125f / x) * 0.5f, 1, 1.125f / x};
    } else {
      fit.orthographicSize = static_cast<float>(height) / pixelsToUnits * 0.5f;
      fit.viewport = kWholeScreen;
    }
    return fit;
  }
  // Wider than 9:16 the design height of 1920 shows whatever the design width is.
  fit.orthographicSize = 1920.0f / pixelsToUnits * 0.5f;
  if (x <= 0.75f) {
    fit.viewport = engine::Rect{(1 - x / 0.75f) * 0.5f, 0, x / 0.75f, 1};
  } else {
    fit.viewport = kWholeScreen;
  }
  return fit;
}

FixedRatioFit fitFixedRatio(float w, float h, int targetWidth, float pixelsToUnits) {
  FixedRatioFit out;
  const float r = (w / h) / kLandscapeAspect;
  out.ratio = r;
  CameraFit& fit = out.fit;
  if (r > 1) {
    out.wider = true;
    const int height = (targetWidth / 16) * 9;
    fit.height = height;
    fit.orthographicSize = static_cast<float>(height) / pixelsToUnits * 0.5f;
    // The side bars start later than in fitAdaptativeLandscape: 1.2 times 16:9 is about 2.13:1.
    if (r > 1.2f) {
      fit.viewport = engine::Rect{(1 - 1.2f / r) * 0.5f, 0, 1.2f / r, 1};
    } else {
      fit.viewport = kWholeScreen;
    }
    return out;
  }
  if (r <= 0.75f) {
    const int height = nearest(static_cast<float>(targetWidth) * 0.75f);
    fit.height = height;
    fit.orthographicSize = static_cast<float>(height) / pixelsToUnits * 0.5f;
    fit.viewport = engine::Rect{0, (0.75f - r) * 0.5f, 1, 1 - (0.75f - r)};
  } else {
    const int height = nearest(static_cast<float>(targetWidth) / w * h);
    fit.height = height;
    fit.orthographicSize = static_cast<float>(height) / pixelsToUnits * 0.5f;
    fit.viewport = kWholeScreen;
  }
  return out;
}

CameraFit fitScaleWidth(float w, float h, int targetWidth, float pixelsToUnits) {
  CameraFit fit;
  const int height = nearest(static_cast<float>(targetWidth) / w * h);
  fit.height = height;
  fit.orthographicSize = static_cast<float>(height) / pixelsToUnits * 0.5f;
  return fit;
}

float pixelDensityOrthographicSize(float h, float pixelsToUnits) {
  return h / pixelsToUnits * 0.5f;
}

RatioViewport cameraRatioViewport(float w, float h, float wanted) {
  const float current = w / h;
  // Cuts off and does not round, so near-equal ratios match: 1366x768 (1.7786) and 16:9 (1.7778)
  // both become 1.77.
  const auto twoDecimals = [](float v) {
    return static_cast<float>(static_cast<int>(v * 100)) / 100;
  };
  RatioViewport out;
  if (twoDecimals(current) == twoDecimals(wanted)) {
    out.matches = true;
    out.viewport = kWholeScreen;
  } else if (wanted < current) {
    // The share of the width to cover: 4:3 wanted on a 16:9 screen gives 0.25, so 0.125 on each
    // side.
    const float bar = 1 - wanted / current;
    out.viewport = {bar * 0.5f, 0, 1 - bar, 1};
  } else {
    const float bar = 1 - current / wanted;
    out.viewport = {0, bar * 0.5f, 1, 1 - bar};
  }
  return out;
}

engine::Rect cameraResolutionViewport(float w, float h) {
  const float r = (w / h) / kLandscapeAspect;
  // A 4:3 screen has r = 0.75 and gets bars of 0.125 above and below; at exactly 1 the line below
  // yields the whole screen.
  if (r < 1) return {0, (1 - r) * 0.5f, 1, r};
  return {(1 - 1 / r) * 0.5f, 0, 1 / r, 1};
}

}  // namespace game
