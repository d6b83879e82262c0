/*
 * Hands the engine's portrait guard the two sprites, device and arrow, for its turn-the-phone
 * picture.
 */
#include "game/app/landscape_only.h"

#include "engine/core/engine.h"
#include "engine/render/portrait_guard.h"

namespace game {

void installLandscapeOnly(engine::Engine& engine) {
  engine::installPortraitGuard(engine, {.device = "app/sprites/turn-device-phone",
                                        .arrow = "app/sprites/turn-device-arrow"});
}

}  // namespace game
