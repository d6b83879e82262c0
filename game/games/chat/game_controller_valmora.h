#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class AudioSource;
class SceneObject;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

class Heart;
class Message;
class MessagePool;

/// The chat minigame: the child sends emoji messages as the princess with the scene's
/// emoji buttons, the prince answers each message (or burst of messages) about 3 s later
/// with a random emoji, bubbles come from the MessagePool on the same object, and emoji 5
/// releases a burst of hearts. The scene binds its buttons to sendMessage,
/// moveNextEmojis and moveBackEmojis.
class GameControllerValmora : public engine::Component {
 public:
  /// Names of its timed sequences and scheduled calls: whoever starts, stops or cancels one spells
  /// it so.
  static constexpr char kContestando[] = "Contestando";
  static constexpr char kDropHearts[] = "dropHearts";
  static constexpr char kPlayAudioPrincess[] = "playAudioPrincess";

  static constexpr engine::Vec3 Suma{0, 3.8f, 0};

  // Set in the scene.
  std::string princessMessageTag;
  std::string princeMessageTag;
  std::vector<engine::Handle<engine::SceneObject>> AnimatedBackrgound;
  engine::Handle<engine::SceneObject> BackgroundTarget;
  engine::Handle<engine::SceneObject> PosPrince;
  engine::Handle<engine::SceneObject> PosPrincess;
  engine::Handle<engine::SceneObject> WrapperMessages;
  std::vector<engine::Handle<engine::SceneObject>> skeletonAnimationsEmojis;
  std::vector<engine::AssetRef<engine::AudioClip>> audioClipsEmojis;
  std::vector<engine::Handle<engine::SceneObject>> emojiBlocks;
  engine::Handle<engine::SceneObject> buttonRight;
  engine::Handle<engine::SceneObject> buttonLeft;
  engine::Handle<engine::SpriteRenderer> spriteRendererPunch1;
  engine::Handle<engine::SpriteRenderer> spriteRendererPunch2;
  engine::Handle<engine::SceneObject> parentDestructible;
  engine::Handle<Heart> modelHeart;
  engine::AssetRef<engine::AudioClip> audioClipHeartGenerate;
  engine::AssetRef<engine::AudioClip> audioClipHeartBurst;
  engine::Handle<engine::AudioSource> audioSourceSecond;
  engine::AssetRef<engine::AudioClip> audioClipSend;
  engine::AssetRef<engine::AudioClip> audioClipReceive;
  engine::Handle<engine::AudioSource> audioSourcePrince;
  engine::Handle<engine::AudioSource> audioSourceButton;
  engine::Handle<engine::AudioSource> audioSourcePrincess;
  /// Starts the ambient voices (playAudioPrincess) on the first frame.
  bool playAmbientVoices = false;

  // Game state.
  std::vector<engine::Handle<engine::SceneObject>> mensajesEnviados;
  engine::Handle<engine::AudioSource> audioSource;
  bool mensajeMandado = true;
  int lista = 0;
  int nextCounter = 0;
  bool PoderMandarMensaje = false;
  bool isInit = false;
  bool CanNext = false;
  bool CanSendNew = false;
  engine::Handle<MessagePool> pooling;

  /// The child sends emoji id (bound to each emoji button).
  void sendMessage(int id);
  void moveNextEmojis();
  void moveBackEmojis();
  /// Starts a game: clears messages and hearts and asks for the prince's opening answer.
  void Init();
  void NewGame();
  /// Clears the messages without asking for an answer.
  void reset();
  void ContestarMensaje();
  /// Records the messages under WrapperMessages (oldest first) and moves them up by Suma.
  void RecorrerMensajes();
  /// The same walk, moving only the messages named "PrinceMessage".
  void RecorrerMensajesSanta();
  /// Plays clip on the controller's own source; returns its length in seconds.
  float playSound(const engine::AssetRef<engine::AudioClip>& clip);
  /// Plays clip on the effects source; returns its length in seconds.
  float playSecondSound(const engine::AssetRef<engine::AudioClip>& clip);
  void punchAnimation();
  engine::Routine shootLaser();
  engine::Routine playAudioPrincess();

  void describe(nlohmann::json& out) const override;
  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;

 private:
  enum class Side { Princess, Prince };

  engine::Routine Contestando();
  engine::Routine dropHearts();
  /// Takes a bubble and its emoji from the pool and shows them at the side's entry
  /// point; false (and a log line) when the pool has none to give.
  bool showBubble(Side side, int emojiIndex);
  void setUpBackgroundDrift();
  void clearMessages();
  /// Deactivates a message and sends it back to the pool's home.
  void putAway(engine::SceneObject& message);
  void flipPage(int step, engine::SceneObject* arrow);
  void walk(bool onlyPrince);
  engine::AssetRef<engine::AudioClip> clipOf(int emojiIndex);
  engine::SceneObject* poolHome() const;

  std::vector<engine::Vec3> backgroundStarts_;
  std::vector<engine::TweenHandle> backgroundTweens_;
  engine::TweenHandle punchSequences_[2];
  bool warnedNoEffectsSource_ = false;
};

}  // namespace game
