#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class TypeRegistry;
class UiLabel;
}  // namespace engine

namespace game {

/// An intro loader: writes "MenuScrolled" = -1 at once, waits 5.5 s, then loads build index
/// `scene` in the background while its label darkens and stays empty.
class LoadIntro : public engine::Component {
 public:
  engine::Handle<engine::UiLabel> LoadingText;

  engine::Routine LoadingAnimation();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Routine LoadNewScene();

  bool loadScene = false;
  int scene = 1;
};

}  // namespace game
