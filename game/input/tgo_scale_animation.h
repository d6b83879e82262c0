#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class TouchSceneObject;

/// A scale pulse and a sound for the touchable object on the same scene object, played
/// every time a finger enters it (also by sliding onto it). It takes over that object's
/// enter and leave callbacks.
class TGOScaleAnimation : public engine::Component {
 public:
  float scale = 0;
  engine::Handle<engine::AudioSource> audioSource;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void pulse();

  engine::Vec3 originalScale{};
  engine::Handle<TouchSceneObject> touchSceneObject;
};

}  // namespace game
