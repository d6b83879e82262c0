#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the memory pairs's controller, so its scene can name it.
void registerMemoryPairsTypes(engine::Engine& engine);

}  // namespace game
