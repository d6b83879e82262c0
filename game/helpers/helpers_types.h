#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Registers the helper components (SetSortingLayer, SortingLayerUtility, TagsAndLayers)
/// with the engine's type registry, so scenes can name them.
void registerHelpersTypes(engine::Engine& engine);

}  // namespace game
