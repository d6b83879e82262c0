/*
 * Runs a round on the slots' accept events: each accepted shape triggers a recount, and a full
 * count marks the round won, plays the reward and starts the timer for the next one. A new round
 * deals the holes' recorded places out again and sends the shapes home. places_ stays as Init
 * recorded it, while order_ holds which place each hole has now, so Init must run before a
 * shuffle.
 */
#include "game/games/shapesorter/game_controller_shape_sorter.h"

#include <algorithm>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/animation/reward_celebration.h"
#include "game/app/global_back_button.h"
#include "game/input/drop_item.h"
#include "game/input/drop_slot.h"
#include "game/input/touch_handler_extended.h"

namespace game {

void GameControllerShapeSorter::Init() {
  TouchHandlerExtended::Init(engine());
  places_.clear();
  for (const auto& slot : slots) {
    if (!slot) {
      engine().log().error(object().path() +
                           " (GameControllerShapeSorter): an entry of \"slots\" names no DropSlot; "
                           "name the object of each hole's DropSlot");
      continue;
    }
    places_.push_back(holeOf(*slot).transform().position());
    slot->onAccepted.addListener(this, [this] { shapePlaced(); });
  }
  order_.resize(places_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
}

int GameControllerShapeSorter::placedCount() const {
  return static_cast<int>(std::count_if(items.begin(), items.end(),
                                        [](const auto& item) { return item && item->isPlaced(); }));
}

void GameControllerShapeSorter::shapePlaced() {
  // An empty items list has to stop here, since 0 placed of 0 would count as a win. won_ keeps a
  // further accept from scoring the same round twice.
  if (won_ || items.empty() || placedCount() < static_cast<int>(items.size())) return;
  won_ = true;
  ++rounds_;
  if (reward) reward->play();
  invoke("newRound", nextRoundSeconds, [this] { newRound(); });
}

void GameControllerShapeSorter::Restart() {
  // A timer still waiting after a win would otherwise shuffle the holes again in the middle of the
  // restarted round.
  cancelInvoke("newRound");
  newRound();
}

void GameControllerShapeSorter::newRound() {
  won_ = false;
  shuffleHoles();
  for (const auto& item : items) {
    if (item) item->sendHome(moveSeconds);
  }
}

void GameControllerShapeSorter::shuffleHoles() {
  const std::size_t n = std::min(places_.size(), slots.size());
  // A single hole has only one order, so the loop below would never end.
  if (n < 2) return;
  const std::vector<std::size_t> before = order_;
  // Fisher-Yates until the holes are not all where they were.
  do {
    // With three holes i runs 2, 1 and j may equal i, so an entry can stay put; only the wholly
    // unchanged order is rolled again.
    for (std::size_t i = n - 1; i > 0; --i) {
      const auto j = static_cast<std::size_t>(engine().random().range(0, static_cast<int>(i) + 1));
      std::swap(order_[i], order_[j]);
    }
  } while (order_ == before);
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  for (std::size_t i = 0; i < n; ++i) {
    if (!slots[i]) continue;
    engine::Transform& t = holeOf(*slots[i]).transform();
    // A restart can come while the last glide still runs; two moves would then pull the same hole
    // to different places.
    tweens.kill(t);
    tweens.moveTo(t, places_[order_[i]], moveSeconds).setEase(engine::Ease::InOutSine);
  }
}

// Init records and shuffleHoles moves the object chosen here, so both work on the same transform.
engine::SceneObject& GameControllerShapeSorter::holeOf(DropSlot& slot) {
  engine::SceneObject& mouth = slot.object();
  return mouth.parent() ? *mouth.parent() : mouth;
}

void GameControllerShapeSorter::Exit() {
  if (backButton) backButton->BackToMainMenu();
}

void GameControllerShapeSorter::registerType(engine::TypeRegistry& types) {
  using T = GameControllerShapeSorter;
  types.add<T>("GameControllerShapeSorter")
      .base<MinigameBaseController>(types)
      .field("items", &T::items)
      .field("slots", &T::slots)
      .field("reward", &T::reward)
      .field("backButton", &T::backButton)
      .field("nextRoundSeconds", &T::nextRoundSeconds)
      .field("moveSeconds", &T::moveSeconds);
}

}  // namespace game
