#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the shape sorter's controller, so its scene can name it.
void registerShapeSorterTypes(engine::Engine& engine);

}  // namespace game
