#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"

namespace engine {
class AudioSource;
class Button;
class TypeRegistry;
}  // namespace engine

namespace game {

class FadeTransition;

/// Loads a named scene, directly or behind a FadeTransition, on the click of the button on
/// its object (runOnClick) or when load() is called. It works on its own copy of the fade,
/// so one hidden fade in the scene can serve several changers.
class ChangeScene : public engine::Component {
 public:
  std::string sceneName;
  bool runOnClick = true;
  bool hasFadeTransition = false;
  engine::Handle<FadeTransition> fade;
  engine::SceneEvent beforeChange;
  engine::AssetRef<engine::AudioClip> sound;

  void load(std::string sceneName);
  void load();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  void LoadScene();
  /// The changer's own hidden copy of the fade, made again if the last one was used up.
  FadeTransition* fadeCopy();
  void playSound();

  engine::Handle<engine::AudioSource> audio_;
  engine::Handle<engine::Button> button_;
  engine::Handle<FadeTransition> template_;
};

}  // namespace game
