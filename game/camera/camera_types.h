#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the camera-fitting components and the camera shake, so scenes can name them.
void registerCameraTypes(engine::Engine& engine);

}  // namespace game
