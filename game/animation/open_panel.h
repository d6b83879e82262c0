#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class Button;
class TypeRegistry;
}  // namespace engine

namespace game {

/// Makes its object a UI button (adding one if it has none) whose click shows a panel and
/// plays an optional sound.
class OpenPanel : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> panel;
  engine::AssetRef<engine::AudioClip> sound;

  /// Activates the panel and plays the sound.
  void ShowPanel();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Handle<engine::AudioSource> audio;
  engine::Handle<engine::Button> button;
};

}  // namespace game
