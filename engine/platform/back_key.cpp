/*
 * Adds the BackKey service and feeds its signal from the window's SDL key events.
 */
#include "engine/platform/back_key.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace engine {

BackKey& installBackKey(Engine& engine) {
  // Returning early also avoids a second subscription, which would emit each press twice.
  if (BackKey* existing = engine.service<BackKey>()) return *existing;
  BackKey& key = engine.addService(std::make_unique<BackKey>());
  installWindow(engine).sdlEvents().subscribe(nullptr, [&engine, &key](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_AC_BACK && e.key.repeat == 0) {
      key.pressed().emit(engine.log(), "back key listener");
    }
  });
  return key;
}

}  // namespace engine
