#pragma once

#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/texture.h"
#include "game/app/owned_callback.h"

namespace game {

/// What both screen fades are: a full-screen texture drawn in the GUI pass, which also
/// moves its opacity by fadeSpeed per second towards full cover or back, a callback at full
/// cover and one once uncovered. FadeTransition and FadeLocalTransition differ only in what
/// they do at full cover and once uncovered.
class ScreenFade : public engine::Component {
 public:
  using FadeOutCallback = OwnedCallback;

  engine::AssetRef<engine::Texture> fadeOutTexture;
  float fadeSpeed = 0.8f;

  void onFadeOut(FadeOutCallback callback) { fadeOutCallback = std::move(callback); }
  void onFadeComplete(FadeOutCallback callback) { fadeCompleteCallback = std::move(callback); }

  float alpha() const { return alpha_; }

  void onGui() override;

 protected:
  /// Shows the object and sets the opacity to startAlpha (the caller sets the direction);
  /// false (and nothing changes) while a fade is under way.
  bool beginCovering(float startAlpha);
  /// True once a fade that was under way has uncovered the screen again.
  bool uncovered() const { return alpha_ == 0.0f && isActive_; }
  /// Ends an uncovered fade: hides the object and calls fadeCompleteCallback.
  void finishUncovered();

  /// The fields both fades read from scene files, under the same names.
  template <class T>
  static engine::TypeBuilder<T>& addFadeFields(engine::TypeBuilder<T>& type) {
    return type.field("fadeOutTexture", &ScreenFade::fadeOutTexture)
        .field("fadeSpeed", &ScreenFade::fadeSpeed);
  }

  FadeOutCallback fadeOutCallback;
  FadeOutCallback fadeCompleteCallback;
  // Exact comparisons against 0 and 1 hold: the GUI pass clamps alpha to 0..1.
  float alpha_ = 0;
  int fadeDir_ = 1;
  bool isActive_ = false;

 private:
  int drawDepth_ = -1000;
};

}  // namespace game
