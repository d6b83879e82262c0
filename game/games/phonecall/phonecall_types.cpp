/*
 * Passes the engine's type registry on to GameControllerPrincessCall, which adds its own entry
 * there.
 */
#include "game/games/phonecall/phonecall_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/games/phonecall/game_controller_princess_call.h"

namespace game {

void registerPhoneCallTypes(engine::Engine& engine) {
  GameControllerPrincessCall::registerType(engine.types());
}

}  // namespace game
