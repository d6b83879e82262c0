#pragma once

#include "game/app/screen_fade.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A screen fade within a scene that reverses by itself at full cover: covers the screen,
/// calls fadeOutCallback, uncovers, hides and calls fadeCompleteCallback; it can begin again.
class FadeLocalTransition : public ScreenFade {
 public:
  /// False while a fade is under way.
  bool BeginFade();
  void BeginFadeFromScene() { BeginFade(); }
  void forceFadeIn() { fadeDir_ = -1; }
  /// True when no fade is under way (also before the first).
  bool isComplete() const { return isFadeComplete_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  bool isFullFade_ = false;
  bool isFadeComplete_ = true;
};

}  // namespace game
