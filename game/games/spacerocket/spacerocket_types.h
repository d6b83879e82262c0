#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the space rocket's controller, so its scene can name it.
void registerSpaceRocketTypes(engine::Engine& engine);

}  // namespace game
