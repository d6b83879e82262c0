#pragma once

#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "game/app/owned_callback.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A full-screen texture whose opacity rises to full, calls back and falls again. Drawn in
/// the GUI pass, which also moves the opacity by fadeSpeed per second. Not local: one use
/// across a scene load (it persists at full cover, uncovers the new scene and destroys
/// itself). Local: reusable within a scene, waiting at full cover for forceFadeIn.
class FadeTransition : public engine::Component {
 public:
  using FadeOutCallback = OwnedCallback;

  engine::AssetRef<engine::Texture> fadeOutTexture;
  float fadeSpeed = 0.8f;
  bool isLocal = false;

  /// False (and nothing changes) while a fade is under way.
  bool BeginFade();
  /// BeginFade for scene controls, which take no result.
  void BeginFadeFromScene() { BeginFade(); }
  /// Starts uncovering a local fade; does nothing for a fade across a load.
  void forceFadeIn();
  void onFadeOut(FadeOutCallback fadeOnCallback) { fadeOutCallback = std::move(fadeOnCallback); }
  void onFadeComplete(FadeOutCallback callback) { fadeCompleteCallback = std::move(callback); }
  /// The load this fade covers was refused: uncover the scene that stays.
  void loadRefused();

  float alpha() const { return alpha_; }
  bool isActive() const { return isActive_; }
  int fadeDir() const { return fadeDir_; }

  void onGui() override;
  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  FadeOutCallback fadeOutCallback;
  FadeOutCallback fadeCompleteCallback;

 private:
  float alpha_ = 0;
  int drawDepth_ = -1000;
  int fadeDir_ = 1;
  bool isActive_ = false;
  bool isComplete_ = false;
};

}  // namespace game
