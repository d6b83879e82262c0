#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"

namespace engine {
class TypeRegistry;
}

namespace Helpers {

/// Removes a one-shot particle effect (and, when asked, its parent) once the effect on its
/// own object has stopped playing; an effect that is not playing on its first frame goes at
/// once. Subclasses may override the first-frame and per-frame steps.
class AutoDestroyParticleSystem : public engine::Component {
 public:
  bool DestroyParent = false;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

  engine::Handle<engine::ParticleSystem> _particleSystem;

 private:
  bool reportedMissing_ = false;
};

}  // namespace Helpers
