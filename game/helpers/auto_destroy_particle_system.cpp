/*
 * Polls the particle system found at start and destroys the object in the first update that finds
 * it no longer playing.
 */
#include "game/helpers/auto_destroy_particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace Helpers {

void AutoDestroyParticleSystem::onStart() {
  _particleSystem = getComponent<engine::ParticleSystem>();
}

void AutoDestroyParticleSystem::onUpdate() {
  if (!_particleSystem) {
    // Without an effect there is nothing to wait for; removing the object would lose it.
    if (!reportedMissing_)
      engine().log().error(object().path() +
                           " (AutoDestroyParticleSystem): no ParticleSystem on this object; "
                           "add one, or remove this component.");
    // Limits the error to one report, since this branch runs again every frame.
    reportedMissing_ = true;
    return;
  }
  if (_particleSystem->isPlaying()) return;
  // An effect without a parent removes just itself, even with DestroyParent set.
  if (DestroyParent && object().parent()) object().parent()->destroy();
  object().destroy();
}

void AutoDestroyParticleSystem::registerType(engine::TypeRegistry& types) {
  types.add<AutoDestroyParticleSystem>("AutoDestroyParticleSystem")
      .field("DestroyParent", &AutoDestroyParticleSystem::DestroyParent);
}

}  // namespace Helpers
