#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers every component type of the game with the engine, so scenes can name them.
void registerGameTypes(engine::Engine& engine);

}  // namespace game
