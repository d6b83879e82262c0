#pragma once

#include "game/app/screen_fade.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A screen fade that rises to full, calls back and falls again. Not local: one use across
/// a scene load (it persists at full cover, uncovers the new scene and destroys itself).
/// Local: reusable within a scene, waiting at full cover for forceFadeIn.
class FadeTransition : public ScreenFade {
 public:
  bool isLocal = false;

  /// False (and nothing changes) while a fade is under way.
  bool BeginFade();
  /// BeginFade for scene controls, which take no result.
  void BeginFadeFromScene() { BeginFade(); }
  /// Starts uncovering a local fade; does nothing for a fade across a load.
  void forceFadeIn();
  /// The load this fade covers was refused: uncover the scene that stays.
  void loadRefused();

  bool isActive() const { return isActive_; }
  int fadeDir() const { return fadeDir_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  bool isComplete_ = false;
};

}  // namespace game
