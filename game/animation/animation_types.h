#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the component types of the tweened animation components with the engine's types.
void registerAnimationTypes(engine::Engine& engine);

}  // namespace game
