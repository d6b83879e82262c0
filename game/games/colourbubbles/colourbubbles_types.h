#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the colour bubbles' controller, so its scene can name it.
void registerColourBubblesTypes(engine::Engine& engine);

}  // namespace game
