#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Analytics and the remote configuration.
void registerServicesTypes(engine::Engine& engine);

}  // namespace game
