#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/asset_cache.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "game/app/minigame_base_controller.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class FlipCard;
class GlobalBackButton;
class LocalizedVoice;
class RewardCelebration;

/// Memory pairs: cards (FlipCard, on a child of each card's tappable object) lie face down
/// in two rows; the child turns two at a time. A pair stays face up and the animal is heard
/// (line `picture` of `voice`); a miss turns back `lookSeconds` after the second card has
/// landed face up. All pairs found, the reward plays and `nextDealSeconds` later the next
/// size is dealt (the last size again once the list is done). Unused cards are hidden.
class GameControllerMemoryPairs : public MinigameBaseController {
 public:
  std::vector<engine::Handle<FlipCard>> cards;
  /// Card faces, one per animal, in the order of the voice's lines.
  std::vector<engine::AssetRef<engine::Sprite>> pictures;
  /// Cards across in each deal, two rows each: first 3, then 4.
  std::vector<int> columns{3, 4};
  engine::Vec2 centre{0, -0.4f};
  engine::Vec2 spacing{3.1f, 3.6f};
  float lookSeconds = 1;
  float nextDealSeconds = 3;
  engine::Handle<LocalizedVoice> voice;
  engine::Handle<engine::AudioSource> matchSound;
  engine::Handle<engine::AudioSource> missSound;
  engine::Handle<RewardCelebration> reward;
  engine::Handle<GlobalBackButton> backButton;

  void Init() override;
  /// Deals the first size again.
  void Restart() override;
  void Exit() override;

  /// A tap on card `index`; the card's world button calls it.
  void turnCard(int index);

  int dealtCards() const { return static_cast<int>(deal_.size()); }
  int pairsFound() const { return pairsFound_; }
  int deals() const { return deals_; }
  /// The picture on card `index` in this deal; -1 for a card not dealt.
  int pictureOf(int index) const;
  bool isBusy() const { return busy_; }

  static void registerType(engine::TypeRegistry& types);

 private:
  void deal(int size);
  engine::Routine compare(int first, int second);
  engine::SceneObject* cardObject(int index) const;

  /// The picture of each dealt card.
  std::vector<int> deal_;
  /// Each card's scale as the scene set it, where every deal's growth ends.
  std::vector<engine::Vec3> restScales_;
  int size_ = 0;
  int firstUp_ = -1;
  int pairsFound_ = 0;
  int deals_ = 0;
  bool busy_ = false;
};

}  // namespace game
