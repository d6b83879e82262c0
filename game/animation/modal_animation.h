#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene_event.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace game {

/// Slides its panel in from a screen edge each time it is shown (its first frame, and every
/// enabling after it has once come in or gone out) and, on hide(), out to an edge; at the
/// end of the exit it fires onCompleteExit and deactivates the panel, leaving it at its
/// resting place. Optional sounds play as the entrance and the exit start.
class ModalAnimation : public engine::Component {
 public:
  enum class AnimationDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };

  float delay = 0;
  engine::Ease enterEase = engine::Ease::Unset;
  AnimationDirection enterDirection = AnimationDirection::Top;
  float enterDuration = 0;
  engine::AssetRef<engine::AudioClip> enterSound;
  AnimationDirection exitDirection = AnimationDirection::Top;
  float exitDuration = 0;
  engine::AssetRef<engine::AudioClip> exitSound;
  engine::SceneEvent onCompleteExit;

  /// Slides the panel out; a hide during the entrance jumps it to its resting place first.
  void hide();

  /// The point one screen away from (x, y) towards direction, z = 0.
  static engine::Vec3 edgePosition(engine::Vec2 at, AnimationDirection direction,
                                   engine::Vec2 screenSize);
  engine::Vec2 origin() const { return transformPositionOrigin; }
  bool willRunAgain() const { return runAgain; }
  engine::AudioSource* enterAudioSource() const { return enterAudio.get(); }
  engine::AudioSource* exitAudioSource() const { return exitAudio.get(); }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onEnable() override;

 private:
  void show();
  void forceHide();
  engine::Vec2 screenSize() const;
  engine::AudioSource* addSource(const engine::AssetRef<engine::AudioClip>& clip);

  engine::Handle<engine::AudioSource> enterAudio;
  engine::Handle<engine::AudioSource> exitAudio;
  engine::Tween tweener;
  bool runAgain = false;
  engine::Vec2 transformPositionOrigin{};
};

}  // namespace game
