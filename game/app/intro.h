#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// The intro: waits ANIM_DURATION, then loads the main menu (build index 1) at once. The
/// intro scene's clip calls showLoading while it waits.
class Intro : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> loadingSprite;

  virtual engine::Routine changeScene();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void showLoading();

  static constexpr float ANIM_DURATION = 5.9f;
};

}  // namespace game
