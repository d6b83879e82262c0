/*
 * Registers KestroAnalytics, the component type of the services, with the engine's type registry.
 */
#include "game/services/services_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/services/kestro_analytics.h"

namespace game {

void registerServicesTypes(engine::Engine& engine) {
  KestroAnalytics::registerType(engine.types());
}

}  // namespace game
