#include "game/camera/background_cam.h"

#include "engine/core/engine.h"

namespace game {

void BackgroundCam::onCreate() {
  // Looked up before the rename below, or the first camera could find itself.
  if (engine().findObject(kObjectName)) {
    object().destroy();
    return;
  }
  object().setName(kObjectName);
  object().markPersistent();
}

}  // namespace game
