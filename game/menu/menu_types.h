#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The main menu and its icons.
void registerMenuTypes(engine::Engine& engine);

}  // namespace game
