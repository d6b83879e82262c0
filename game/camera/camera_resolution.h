#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace game {

/// Boxes the camera on its own object to 16:9 (bars at the sides on wider screens, above
/// and below on narrower ones), on its first frame and whenever the screen size changes.
/// The bars are black because the renderer clears every part of the screen that no camera
/// covers to black before the cameras draw, so no pre-draw clear is needed here.
class CameraResolution : public engine::Component {
 public:
  int ScreenSizeX = 0;
  int ScreenSizeY = 0;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  engine::Handle<engine::Camera> camera_;
};

}  // namespace game
