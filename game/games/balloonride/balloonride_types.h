#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the balloon ride's controller, so its scene can name it.
void registerBalloonRideTypes(engine::Engine& engine);

}  // namespace game
