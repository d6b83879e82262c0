#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The app shell: intro loaders, scene changers and fades, the loading screen, the back
/// button and the minigame base.
void registerAppTypes(engine::Engine& engine);

}  // namespace game
