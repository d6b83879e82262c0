/*
 * Passes the engine's type registry to the controller, which enters its own fields and its
 * celebrate operation.
 */
#include "game/games/balloonride/balloonride_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/games/balloonride/game_controller_balloon_ride.h"

namespace game {

void registerBalloonRideTypes(engine::Engine& engine) {
  GameControllerBalloonRide::registerType(engine.types());
}

}  // namespace game
