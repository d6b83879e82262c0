/*
 * Puts the camera components on the test engine's main camera, sets a screen size and compares the
 * resulting orthographic size and viewport with values worked out by hand. Some components fit as
 * soon as they are added and others on a later frame, so whether a test steps the engine before it
 * looks is part of what it checks. The background camera tests also count root objects by name,
 * and the last test follows a shake frame by frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/math/math_utils.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/camera/adaptative_camera_landscape.h"
#include "game/camera/adaptative_camera_portrait.h"
#include "game/camera/background_cam.h"
#include "game/camera/camera_ratio.h"
#include "game/camera/camera_resolution.h"
#include "game/camera/camera_shake.h"
#include "game/camera/fixed_camera_ratio.h"
#include "game/camera/scale_width_camera.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using namespace game;

namespace {

class CameraComponents : public ::testing::Test {
 protected:
  void screen(int w, int h) { e->screen().setSize(w, h); }
  Camera& mainCamera() { return e.camera(); }
  // Looks at root objects, not at their children, and passes over doomed ones, so an object on its
  // way out does not count beside its replacement.
  int objectsNamed(std::string_view name) {
    int n = 0;
    e->forEachRoot([&](SceneObject& r) {
      if (r.name() == name && !r.isDoomed()) ++n;
    });
    return n;
  }
  kestro_test::GameTestEngine e;
};

}  // namespace

TEST_F(CameraComponents, LandscapeFitsTheSceneCameraAsSoonAsItIsCreated) {
  screen(2400, 1080);
  // A size the fit would not give, so the 5.4 below must come from adding the component; no frame
  // is run in between.
  mainCamera().orthographicSize = 3;
  mainCamera().object().addComponent<AdaptativeCameraLandscape>();
  EXPECT_FLOAT_EQ(mainCamera().orthographicSize, 5.4f);
  // The view is held to 2:1: 1080 x 2 = 2160 of 2400 pixels is 0.9 of the width, and the remaining
  // 0.1 is split into 0.05 on each side.
  EXPECT_NEAR(mainCamera().viewport.x, 0.05f, 1e-6);
  EXPECT_NEAR(mainCamera().viewport.width, 0.9f, 1e-6);
}

TEST_F(CameraComponents, PortraitFitsATallPhoneWithBarsAboveAndBelow) {
  screen(1080, 2400);
  auto* fit = mainCamera().object().addComponent<AdaptativeCameraPortrait>();
  e->step();
  // The view is 2160 of the 2400 rows, twice as high as wide. A half height of 10.8 units makes it
  // 21.6 units high and 10.8 wide.
  EXPECT_FLOAT_EQ(mainCamera().orthographicSize, 10.8f);
  EXPECT_NEAR(mainCamera().viewport.y, 0.05f, 1e-6);
  EXPECT_NEAR(mainCamera().viewport.height, 0.9f, 1e-6);
  EXPECT_EQ(fit->height, 2400);
}

TEST_F(CameraComponents, ScreenSizeCachedCamerasOnlyFitAgainWhenTheScreenChanges) {
  screen(1920, 1080);
  auto* fit = mainCamera().object().addComponent<FixedCameraRatio>();
  e->step();
  EXPECT_EQ(fit->ScreenSizeX, 1920);
  EXPECT_EQ(fit->ScreenSizeY, 1080);
  EXPECT_FLOAT_EQ(mainCamera().orthographicSize, 4.98f);

  // Changing the target alone must not cause a fit while the screen keeps its size; the marker
  // value of 1 below would be overwritten if it did.
  fit->targetWidth = 1920;
  mainCamera().orthographicSize = 1;  // anything a fit would not write
  e->runFrames(3);
  EXPECT_FLOAT_EQ(mainCamera().orthographicSize, 1);

  screen(1024, 768);  // the new width applies at this fit: 1920 / 1024 x 768 = 1440
  e->step();
  // The size is half the height at 100 pixels a unit: 1440 / 2 / 100 = 7.2.
  EXPECT_FLOAT_EQ(mainCamera().orthographicSize, 7.2f);
  EXPECT_EQ(fit->ScreenSizeX, 1024);
  EXPECT_TRUE(e.logged().contains("Ancho"));
}

TEST_F(CameraComponents, ScaleWidthFollowsATargetWidthTweenEveryFrame) {
  screen(1920, 1080);
  auto* fit = mainCamera().object().addComponent<ScaleWidthCamera>();
  fit->setTargetWidth(1280, 1.0f);
  // Halfway through the one-second tween the width lies strictly between its ends; the later 0.6 s
  // takes the clock to 1.1 s, past the end.
  e->runFor(0.5);
  EXPECT_GT(fit->targetWidth, 640);
  EXPECT_LT(fit->targetWidth, 1280);
  e->runFor(0.6);
  EXPECT_EQ(fit->targetWidth, 1280);
  EXPECT_FLOAT_EQ(mainCamera().orthographicSize, 3.6f);  // 720 design pixels high
}

TEST_F(CameraComponents, CameraRatioAtSixteenByNineMakesNoBackgroundCamera) {
  screen(1920, 1080);
  mainCamera().object().addComponent<CameraRatio>();
  EXPECT_EQ(CameraRatio::camera(*e), &mainCamera());
  EXPECT_EQ(CameraRatio::backgroundCamera(*e), nullptr);
  EXPECT_EQ(objectsNamed("BackgroundCam"), 0);
  EXPECT_EQ(mainCamera().viewport, (Rect{0, 0, 1, 1}));
}

TEST_F(CameraComponents, CameraRatioBoxesAWideScreenOverOneBlackBackgroundCamera) {
  screen(2400, 1080);
  mainCamera().object().addComponent<CameraRatio>();
  // Adding the component has already fitted once, so this second fit would expose a duplicate
  // background camera.
  CameraRatio::SetCamera(*e);
  ASSERT_NE(CameraRatio::backgroundCamera(*e), nullptr);
  const Camera& bg = *CameraRatio::backgroundCamera(*e);
  // The lowest possible depth and an empty culling mask: this camera draws no objects and supplies
  // just the black behind the bars.
  EXPECT_EQ(bg.depth, INT_MIN);
  EXPECT_EQ(bg.cullingMask.bits, 0u);
  EXPECT_EQ(bg.backgroundColor, Color::black());
  EXPECT_EQ(objectsNamed("BackgroundCam"), 1);
  // At 16:9 a height of 1080 gives a width of 1920, which leaves (2400 - 1920) / 2 = 240 pixels on
  // each side.
  EXPECT_EQ(CameraRatio::xOffset(*e), 240);
  EXPECT_NEAR(CameraRatio::screenRect(*e).width, 1920, 0.01);
  EXPECT_EQ(CameraRatio::screenHeight(*e), 1080);

  screen(1920, 1080);  // back at the wanted ratio: the bars go
  CameraRatio::SetCamera(*e);
  e->step();
  EXPECT_EQ(objectsNamed("BackgroundCam"), 0);
}

TEST_F(CameraComponents, CameraRatioWithNoLiveCameraLogsAndDoesNothing) {
  screen(2400, 1080);
  mainCamera().object().addComponent<CameraRatio>();
  e->sceneManager().loadSceneFromJson(Json::parse(R"({"objects": [{"name": "Empty"}]})"), "Other");
  EXPECT_EQ(CameraRatio::camera(*e), nullptr);  // the fitted camera went with its scene
  // Cleared so that the message checked next can come only from the SetCamera call.
  e.logged().clear();
  CameraRatio::SetCamera(*e);
  EXPECT_TRUE(e.logged().contains("no live camera"));
  EXPECT_EQ(objectsNamed("BackgroundCam"), 0);
  EXPECT_EQ(CameraRatio::screenWidth(*e), 0);

  SceneObject* lone = e->createObject("Lone");
  lone->addComponent<CameraRatio>();
  EXPECT_TRUE(e.logged().contains("No camera available"));
}

TEST_F(CameraComponents, OnlyOneBackgroundCameraSurvivesAcrossScenes) {
  const Json scene = Json::parse(R"({"objects": [
      {"name": "BgA", "components": [{"type": "Camera"}, {"type": "BackgroundCam"}]},
      {"name": "BgB", "components": [{"type": "Camera"}, {"type": "BackgroundCam"}]}]})");
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(scene, "One"));
  e->step();
  EXPECT_EQ(objectsNamed(BackgroundCam::kObjectName), 1);
  // The survivor goes by the shared name instead of its scene name, and the test leaves open which
  // of the two it is.
  EXPECT_EQ(objectsNamed("BgA") + objectsNamed("BgB"), 0);
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(scene, "Two"));
  e->step();
  EXPECT_EQ(objectsNamed(BackgroundCam::kObjectName), 1);
}

TEST_F(CameraComponents, CameraResolutionBoxesOnItsFirstFrameAndAfterEveryResize) {
  screen(2400, 1080);
  mainCamera().object().addComponent<CameraResolution>();
  e->step();
  // 1920 of 2400 pixels is 0.8. On the 1024x768 screen the 16:9 height is 576, so 576 / 768 =
  // 0.75, with 0.125 below and above.
  EXPECT_NEAR(mainCamera().viewport.width, 0.8f, 1e-6);
  screen(1024, 768);
  e->step();
  EXPECT_NEAR(mainCamera().viewport.height, 0.75f, 1e-6);
  EXPECT_NEAR(mainCamera().viewport.y, 0.125f, 1e-6);
}

TEST_F(CameraComponents, AShakeJittersWithinItsAmountForItsDurationThenStandsExactlyAtRest) {
  SceneObject& cam = mainCamera().object();
  // Away from the origin on each axis, so a shake that ended at zero instead of the starting
  // position would fail.
  const Vec3 rest{1.5f, -2, -10};
  cam.transform().setLocalPosition(rest);
  auto* shake = cam.addComponent<CameraShake>();
  e->step();
  const double started = e->time().time();
  shake->initShake(0.5f, 2.0f);
  bool moved = false;
  int shakingFrames = 0;
  while (shake->isShaking()) {
    e->step();
    // Asked again after the step because the frame that ends the shake also passes through this
    // loop and must not be counted: 121 steps are run and 120 of them shake.
    if (shake->isShaking()) ++shakingFrames;
    const Vec3 p = cam.transform().localPosition();
    EXPECT_LE((p - rest).length(), 0.5f + 1e-5f);
    if (!approximatelyEqual(p, rest)) moved = true;
    // Ends the loop with a failure if the shake never stops.
    ASSERT_LT(e->time().time(), started + 3);
  }
  EXPECT_TRUE(moved);
  // Two seconds of frames shake; the next one stands at rest.
  EXPECT_EQ(shakingFrames, 120);
  EXPECT_NEAR(e->time().time(), started + 2 + 1.0 / 60, 1e-6);
  // Compared exactly, since leftover offsets from the jitter would otherwise add up over repeated
  // shakes.
  EXPECT_EQ(cam.transform().localPosition(), rest);
  EXPECT_EQ(shake->shakeDuration, 0);
}
