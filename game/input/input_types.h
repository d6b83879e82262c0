#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the touch dispatchers and listeners with the engine's types.
void registerInputTypes(engine::Engine& engine);

}  // namespace game
