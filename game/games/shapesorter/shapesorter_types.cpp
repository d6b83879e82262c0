/*
 * Makes the shape sorter's controller known to the engine by handing the engine's type registry to
 * its registerType.
 */
#include "game/games/shapesorter/shapesorter_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/games/shapesorter/game_controller_shape_sorter.h"

namespace game {

void registerShapeSorterTypes(engine::Engine& engine) {
  GameControllerShapeSorter::registerType(engine.types());
}

}  // namespace game
