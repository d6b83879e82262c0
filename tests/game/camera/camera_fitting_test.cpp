/*
 * Checks the camera fitting functions as plain arithmetic, without an engine or a scene: a screen
 * size goes in, and an orthographic size, a normalized viewport and a design height come out.
 * Tables of screens run through expectFit, while results of another shape are compared field by
 * field. The orthographic size is half the visible height in world units, so a height of 1080 at
 * 100 pixels per unit gives 1080 / 2 / 100 = 5.4. A viewport side below 1 means bars, split evenly
 * between the two edges.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/camera/camera_fitting.h"

using engine::Rect;
using namespace game;

namespace {

struct FitCase {
  const char* name;
  float width;
  float height;
  float orthographicSize;
  Rect viewport;
  std::optional<int> designHeight;
};

void expectFit(const FitCase& c, const CameraFit& fit) {
  SCOPED_TRACE(c.name);
  EXPECT_FLOAT_EQ(fit.orthographicSize, c.orthographicSize);
  // Has to be fatal, because the lines below dereference the viewport. It leaves just this helper,
  // so the caller's loop goes on with its next case. A fit that fills the screen must still carry
  // {0, 0, 1, 1}.
  ASSERT_TRUE(fit.viewport.has_value());
  EXPECT_NEAR(fit.viewport->x, c.viewport.x, 1e-6);
  EXPECT_NEAR(fit.viewport->y, c.viewport.y, 1e-6);
  EXPECT_NEAR(fit.viewport->width, c.viewport.width, 1e-6);
  EXPECT_NEAR(fit.viewport->height, c.viewport.height, 1e-6);
  EXPECT_EQ(fit.height, c.designHeight);
}

}  // namespace

TEST(CameraFitting, LandscapeShowsTheDesignHeightOnWideScreensAndBoxesBeyondTwoToOne) {
  // Beyond 2:1 the view keeps 2 x 1080 = 2160 of 2400 pixels, which is 0.9 of the width. The
  // square screen reports its unboxed height of 1920, although the boxed view shows 7.2 x 2 x 100
  // = 1440.
  const FitCase cases[] = {
      {"16:9 fills the screen", 1920, 1080, 5.4f, {0, 0, 1, 1}, 1080},
      {"a wide phone is pillarboxed", 2400, 1080, 5.4f, {0.05f, 0, 0.9f, 1}, 1080},
      {"a square screen is letterboxed", 1024, 1024, 7.2f, {0, 0.125f, 1, 0.75f}, 1920},
      {"4:3 shows the design width", 1024, 768, 7.2f, {0, 0, 1, 1}, 1440},
      {"a small 16:9 screen fits the same", 1280, 720, 5.4f, {0, 0, 1, 1}, 1080},
  };
  for (const FitCase& c : cases) expectFit(c, fitAdaptativeLandscape(c.width, c.height, 1920, 100));
}

TEST(CameraFitting, PortraitShowsTheDesignWidthOnTallScreensAndBoxesBeyondOneToTwo) {
  // The tall phone stops at twice the design width: 2160 / 200 = 10.8, over 2160 / 2400 = 0.9 of
  // the screen. An empty height here demands an empty height from the fit.
  const FitCase cases[] = {
      {"a tall phone is letterboxed", 1080, 2400, 10.8f, {0, 0.05f, 1, 0.9f}, 2400},
      {"9:16 fills the screen", 1080, 1920, 9.6f, {0, 0, 1, 1}, std::nullopt},
      {"a 3:4 tablet fills the screen", 1536, 2048, 9.6f, {0, 0, 1, 1}, std::nullopt},
      {"a square screen is pillarboxed", 1000, 1000, 9.6f, {0.125f, 0, 0.75f, 1}, std::nullopt},
  };
  for (const FitCase& c : cases) expectFit(c, fitAdaptativePortrait(c.width, c.height, 1080, 100));
}

TEST(CameraFitting, FixedRatioRoundsHalfwayHeightsToTheEvenNeighbour) {
  // The height is 1770 x screen height / screen width, rounded before the size is taken from it:
  // 995.625 becomes 996 at 16:9, and 996 / 200 = 4.98.
  const FitCase cases[] = {
      {"4:3: 1327.5 becomes 1328", 1024, 768, 6.64f, {0, 0, 1, 1}, 1328},
      {"16:9 shows the target width", 1920, 1080, 4.98f, {0, 0, 1, 1}, 996},
      {"a wide phone beyond 1.2 is pillarboxed", 2400, 1080, 4.95f, {0.02f, 0, 0.96f, 1}, 990},
      {"a square screen gets its own box", 1024, 1024, 6.64f, {0, 0.09375f, 1, 0.8125f}, 1328},
  };
  for (const FitCase& c : cases) expectFit(c, fitFixedRatio(c.width, c.height, 1770, 100).fit);
}

TEST(CameraFitting, FixedRatioReportsTheRatioAndWhichWayTheScreenIsOff) {
  // The ratio is the screen's own divided by 16:9, so 2.222 / 1.778 = 1.25 here and 1.333 / 1.778
  // = 0.75 below.
  const FixedRatioFit wide = fitFixedRatio(2400, 1080, 1770, 100);
  EXPECT_TRUE(wide.wider);
  EXPECT_FLOAT_EQ(wide.ratio, 1.25f);
  const FixedRatioFit narrow = fitFixedRatio(1024, 768, 1770, 100);
  EXPECT_FALSE(narrow.wider);
  EXPECT_FLOAT_EQ(narrow.ratio, 0.75f);
}

TEST(CameraFitting, ScaleWidthAndPixelDensityNeverBoxTheView) {
  // The width stays at 640, so the height is 640 x 1080 / 1920 = 360 and the size 360 / 200 = 1.8.
  const CameraFit width = fitScaleWidth(1920, 1080, 640, 100);
  EXPECT_FLOAT_EQ(width.orthographicSize, 1.8f);
  EXPECT_EQ(width.height, 360);
  EXPECT_FALSE(width.viewport.has_value());
  EXPECT_FLOAT_EQ(fitScaleWidth(1000, 1000, 640, 100).orthographicSize, 3.2f);
  EXPECT_FLOAT_EQ(pixelDensityOrthographicSize(1080, 100), 5.4f);
  EXPECT_FLOAT_EQ(pixelDensityOrthographicSize(2048, 64), 16.0f);
}

TEST(CameraFitting, CameraRatioComparesRatiosToTwoTruncatedDecimals) {
  struct Case {
    float width, height, wanted;
    bool matches;
    Rect viewport;
  } const cases[] = {
      {1920, 1080, 1.7777778f, true, {0, 0, 1, 1}},
      {1366, 768, 1.7777778f, true, {0, 0, 1, 1}},  // 1.778... and 1.777... both give 1.77
      {2400, 1080, 1.7777778f, false, {0.1f, 0, 0.8f, 1}},
      {1024, 768, 1.7777778f, false, {0, 0.125f, 1, 0.75f}},
  };
  for (const Case& c : cases) {
    const RatioViewport v = cameraRatioViewport(c.width, c.height, c.wanted);
    EXPECT_EQ(v.matches, c.matches) << c.width << "x" << c.height;
    EXPECT_NEAR(v.viewport.x, c.viewport.x, 1e-6);
    EXPECT_NEAR(v.viewport.y, c.viewport.y, 1e-6);
    EXPECT_NEAR(v.viewport.width, c.viewport.width, 1e-6);
    EXPECT_NEAR(v.viewport.height, c.viewport.height, 1e-6);
  }
}

TEST(CameraFitting, CameraResolutionBoxesTheSixteenByNineView) {
  const Rect wide = cameraResolutionViewport(2400, 1080);
  EXPECT_NEAR(wide.x, 0.1f, 1e-6);
  EXPECT_NEAR(wide.width, 0.8f, 1e-6);
  EXPECT_FLOAT_EQ(wide.height, 1);
  const Rect tablet = cameraResolutionViewport(1024, 768);
  EXPECT_NEAR(tablet.y, 0.125f, 1e-6);
  EXPECT_NEAR(tablet.height, 0.75f, 1e-6);
  EXPECT_FLOAT_EQ(tablet.width, 1);
}
