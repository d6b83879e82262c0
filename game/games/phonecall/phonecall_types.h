#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the component types of the phone-call minigame with the engine's types.
void registerPhoneCallTypes(engine::Engine& engine);

}  // namespace game
