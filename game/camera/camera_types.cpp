/*
 * Enters the camera components into the engine's type registry under the names that scenes use,
 * along with the fields a scene may set. A component added without fields keeps the values from
 * its constructor.
 */
#include "game/camera/camera_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/camera/adaptative_camera_landscape.h"
#include "game/camera/adaptative_camera_portrait.h"
#include "game/camera/background_cam.h"
#include "game/camera/camera_ratio.h"
#include "game/camera/camera_resolution.h"
#include "game/camera/camera_shake.h"
#include "game/camera/fixed_camera_ratio.h"
#include "game/camera/pixel_density_camera.h"
#include "game/camera/scale_width_camera.h"

namespace game {

void registerCameraTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  types.add<AdaptativeCameraLandscape>("AdaptativeCameraLandscape");
  types.add<AdaptativeCameraPortrait>("AdaptativeCameraPortrait");
  // targetWidth is declared in FittedCamera, so its address is a pointer to a member of the base
  // class; the value type is spelled out here, unlike for fields that a class declares itself.
  types.add<FixedCameraRatio>("FixedCameraRatio")
      .field<int>("targetWidth", &FixedCameraRatio::targetWidth);
  types.add<ScaleWidthCamera>("ScaleWidthCamera")
      .field<int>("targetWidth", &ScaleWidthCamera::targetWidth)
      .field<float>("pixelsToUnits", &ScaleWidthCamera::pixelsToUnits);
  types.add<PixelDensityCamera>("PixelDensityCamera")
      .field<float>("pixelsToUnits", &PixelDensityCamera::pixelsToUnits);
  types.add<CameraRatio>("CameraRatio")
      .field("_wantedAspectRatio", &CameraRatio::_wantedAspectRatio);
  types.add<CameraResolution>("CameraResolution");
  types.add<BackgroundCam>("BackgroundCam");
  // initShake is overloaded, so its bare address would be ambiguous. The type of this pointer
  // picks the version without arguments, which uses the three fields registered below.
  void (CameraShake::*init)() = &CameraShake::initShake;
  types.add<CameraShake>("CameraShake")
      .field("shakeDuration", &CameraShake::shakeDuration)
      .field("shakeAmount", &CameraShake::shakeAmount)
      .field("decreaseFactor", &CameraShake::decreaseFactor)
      .operation("initShake", init);
}

}  // namespace game
