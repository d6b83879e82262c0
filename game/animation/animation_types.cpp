#include "game/animation/animation_types.h"

#include "engine/core/engine.h"

namespace game {

void registerAnimationTypes(engine::Engine& /*engine*/) {}

}  // namespace game
