#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math/vec3.h"
#include "game/app/minigame_base_controller.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class DropItem;
class DropSlot;
class GlobalBackButton;
class RewardCelebration;

/// The shape sorter's round: shapes (DropItem) dragged into their holes (DropSlot). The
/// drags, the snap, the push back from a wrong hole, the spoken names and the reward are
/// the scene's components; this keeps the score of a round. When the last shape goes into
/// its hole the reward plays, and `nextRoundSeconds` later the holes glide to new places
/// (never all where they were) while the shapes glide home. A hole moves by the parent of
/// its slot's object when there is one, so the slot's own object may bounce when tapped.
class GameControllerShapeSorter : public MinigameBaseController {
 public:
  std::vector<engine::Handle<DropItem>> items;
  std::vector<engine::Handle<DropSlot>> slots;
  engine::Handle<RewardCelebration> reward;
  engine::Handle<GlobalBackButton> backButton;
  float nextRoundSeconds = 3;
  /// How long the holes and shapes take to reach their places for a new round.
  float moveSeconds = 0.6f;

  void Init() override;
  /// A new round at once, the holes shuffled.
  void Restart() override;
  void Exit() override;

  int rounds() const { return rounds_; }
  int placedCount() const;
  bool isWon() const { return won_; }

  static void registerType(engine::TypeRegistry& types);

 private:
  void shapePlaced();
  void newRound();
  void shuffleHoles();
  static engine::SceneObject& holeOf(DropSlot& slot);

  /// The places of the holes, as the scene set them.
  std::vector<engine::Vec3> places_;
  std::vector<std::size_t> order_;
  int rounds_ = 0;
  bool won_ = false;
};

}  // namespace game
