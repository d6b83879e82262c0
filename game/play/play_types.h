#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the pieces of play the minigames share (FloatUpSpawner, PopOnTap, StarRow,
/// PlayAlongRound), so scenes can name them.
void registerPlayTypes(engine::Engine& engine);

}  // namespace game
