#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the component types of the chat minigame with the engine's types.
void registerChatTypes(engine::Engine& engine);

}  // namespace game
