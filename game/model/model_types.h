#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the language manager, the text component, the parental gate and the main
/// model with the scene types.
void registerModelTypes(engine::Engine& engine);

}  // namespace game
