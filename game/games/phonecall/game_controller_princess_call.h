#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SceneObject;
class SkeletalAnimation;
class SpriteRenderer;
class TextLabel;
class TweenEngine;
class TypeRegistry;
}  // namespace engine

namespace game {

class AnimateSceneObject;

/// The toy phone: a keypad screen, a ringing phone, an outgoing call and a call with the
/// princess, switched by the scene's keys and buttons through the operations below. It
/// sits on the object that wobbles while the phone rings, and plays every sound on that
/// object's audio source.
class GameControllerPrincessCall : public engine::Component {
 public:
  /// Names of its timed sequences and scheduled calls: whoever starts, stops or cancels one spells
  /// it so.
  static constexpr char kWaitForPhoneCalling[] = "WaitForPhoneCalling";
  static constexpr char kPhoneAnswerDelay[] = "PhoneAnswerDelay";
  static constexpr char kEndCall[] = "EndCall";
  static constexpr char kActiveChangeScreen[] = "ActiveChangeScreen";

  engine::Handle<engine::TextLabel> display;
  engine::Handle<engine::SceneObject> phonePanel;
  engine::Handle<engine::SceneObject> callingPanel;
  engine::Handle<engine::SpriteRenderer> spriteRendererCallBackground;
  engine::Handle<engine::SkeletalAnimation> characters;
  std::vector<engine::Color> backgroundColors;
  engine::Handle<engine::SceneObject> buttonsCall;
  engine::Handle<engine::SceneObject> buttonsCalling;
  engine::Handle<engine::SceneObject> buttonCancelCall;
  engine::Handle<engine::SceneObject> buttonStarCall;
  engine::Handle<engine::SceneObject> buttonCancelIncoming;
  engine::Handle<engine::SceneObject> buttonAcceptIncoming;
  std::vector<engine::Handle<engine::SceneObject>> NumberButtons;
  std::vector<std::string> princessAnimations{"laughting", "talking", "talking2", "listening",
                                              "wink"};
  std::vector<engine::AssetRef<engine::AudioClip>> reactionWhenAnswer;
  engine::AssetRef<engine::AudioClip> delaySound;
  engine::AssetRef<engine::AudioClip> clipSalude;
  engine::AssetRef<engine::AudioClip> ringingSound;
  engine::AssetRef<engine::AudioClip> clipPushButton;
  engine::AssetRef<engine::AudioClip> clipCancel;
  engine::Handle<engine::ParticleSystem> particleTouch;
  engine::Handle<engine::ParticleSystem> particleWink;
  std::vector<engine::Handle<AnimateSceneObject>> animObjs;
  std::vector<engine::Handle<engine::SceneObject>> AnimatedBackrgound;
  engine::Handle<engine::SceneObject> BackgroundTarget;
  std::string displayNumberGamePhone;
  int index = 0;
  engine::Handle<engine::AudioSource> audioSource;
  bool CanChangeScreen = false;
  /// The group of the localized sounds that voices the princess in the chosen language:
  /// position 0 the greeting, 1 to 5 the reactions in princessAnimations order. Empty: the
  /// scene's clips (clipSalude, reactionWhenAnswer) alone.
  std::string voiceGroup;

  /// A keypad key: "0" to "9", "*" or "#".
  void pressNumberGamePhone(std::string number);
  /// The call button of the keypad: places a call to whatever is displayed.
  void PhoneCall();
  /// The accept button of a ringing phone; also answers an outgoing call by itself.
  void PhoneAnswer();
  /// The decline (Answerd true) or hang-up (false) button.
  void PhoneCallend(bool Answerd);
  /// Makes the phone ring; the ring timer calls it.
  void PhoneCalling();
  void EndCall();
  void ActiveChangeScreen();
  engine::Routine WaitForPhoneCalling();
  engine::Routine PhoneAnswerDelay();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void selectCharacter(int i);
  void playAudioClip(const engine::AssetRef<engine::AudioClip>& clip, bool loop);
  /// The voice at `position` of voiceGroup in the chosen language (English where that
  /// language lacks it), else the scene's clip.
  engine::AssetRef<engine::AudioClip> voice(int position,
                                            const engine::AssetRef<engine::AudioClip>& sceneClip);
  /// Presses the button down and up (0.3 s), then runs action.
  void pressAnimation(engine::SceneObject* button, std::function<void()> action);
  void setUpBackgroundDrift();
  void startRingWobble();
  void stopRingWobble();
  void showScreens(bool phone, bool calling, bool call, bool ringing);
  void setCharacterAnimation(const std::string& name);
  void setDisplay(const std::string& text);
  void startRingTimer();
  engine::TweenEngine& tweens() const;
};

}  // namespace game
