#pragma once

#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "game/app/owned_callback.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A fade within a scene that reverses by itself at full cover: covers the screen, calls
/// fadeOutCallback, uncovers, hides and calls fadeCompleteCallback; it can begin again.
class FadeLocalTransition : public engine::Component {
 public:
  using FadeOutCallback = OwnedCallback;

  engine::AssetRef<engine::Texture> fadeOutTexture;
  float fadeSpeed = 0.8f;

  /// False while a fade is under way.
  bool BeginFade();
  void BeginFadeFromScene() { BeginFade(); }
  void forceFadeIn() { fadeDir_ = -1; }
  void onFadeOut(FadeOutCallback callback) { fadeOutCallback = std::move(callback); }
  void onFadeComplete(FadeOutCallback callback) { fadeCompleteCallback = std::move(callback); }
  /// True when no fade is under way (also before the first).
  bool isComplete() const { return isFadeComplete_; }

  float alpha() const { return alpha_; }

  void onGui() override;
  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;

  FadeOutCallback fadeOutCallback;
  FadeOutCallback fadeCompleteCallback;

 private:
  float alpha_ = 0;
  int drawDepth_ = -1000;
  int fadeDir_ = 1;
  bool isActive_ = false;
  bool isFullFade_ = false;
  bool isFadeComplete_ = true;
};

}  // namespace game
