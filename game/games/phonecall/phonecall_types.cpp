#include "game/games/phonecall/phonecall_types.h"

#include "engine/core/engine.h"

namespace game {

void registerPhoneCallTypes(engine::Engine& /*engine*/) {}

}  // namespace game
