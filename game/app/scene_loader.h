#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

/// A splash loader: waits 1.5 s, then loads build index `scene` in the background; its
/// sprite label's alpha pulses with the game time meanwhile (0 to 1 in a second and back).
class SceneLoader : public engine::Component {
 public:
  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Routine LoadNewScene();

  bool loadScene = false;
  int scene = 1;
  engine::Handle<engine::SpriteRenderer> loadingText;
};

}  // namespace game
