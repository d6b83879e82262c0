/*
 * Passes the engine's type registry to each play component in turn, leaving the names, fields and
 * operations to the component's own registerType.
 */
#include "game/play/play_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/play/float_up_spawner.h"
#include "game/play/play_along_round.h"
#include "game/play/pop_on_tap.h"
#include "game/play/star_row.h"

namespace game {

void registerPlayTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  FloatUpSpawner::registerType(types);
  PopOnTap::registerType(types);
  StarRow::registerType(types);
  PlayAlongRound::registerType(types);
}

}  // namespace game
