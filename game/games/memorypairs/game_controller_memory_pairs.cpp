/*
 * Plays a pairs game as a string of deals whose sizes come from columns. Init notes each card's
 * scale and deals; deal chooses and shuffles pictures, lays the cards out and resets the turn
 * state; turnCard flips cards and hands the second of a turn to the compare routine, which settles
 * the pair and, after the last pair, schedules the next deal. A card's place in cards is also its
 * place in deal_, and busy_ keeps taps out while two cards are compared or a finished deal waits.
 */
#include "game/games/memorypairs/game_controller_memory_pairs.h"

#include <algorithm>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/animation/flip_card.h"
#include "game/animation/reward_celebration.h"
#include "game/app/global_back_button.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/localized_voice.h"

namespace game {

namespace {
constexpr float kDealSeconds = 0.35f;
constexpr float kDealStagger = 0.06f;
constexpr float kDealStartScale = 0.6f;
}  // namespace

void GameControllerMemoryPairs::Init() {
  TouchHandlerExtended::Init(engine());
  restScales_.clear();
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    engine::SceneObject* card = cardObject(i);
    // An empty slot still gets an entry, so that restScales_ keeps the same indices as cards.
    restScales_.push_back(card ? card->transform().localScale() : engine::Vec3{1, 1, 1});
  }
  deal(0);
}

void GameControllerMemoryPairs::Restart() {
  deal(0);
}

void GameControllerMemoryPairs::Exit() {
  if (backButton) backButton->BackToMainMenu();
}

// Gives null for an index out of range or an empty slot, so callers have to check.
engine::SceneObject* GameControllerMemoryPairs::cardObject(int index) const {
  if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
  FlipCard* card = cards[static_cast<std::size_t>(index)].get();
  if (!card) return nullptr;
  // The card's tappable object holds the turning one.
  engine::SceneObject* flip = &card->object();
  return flip->parent() ? flip->parent() : flip;
}

int GameControllerMemoryPairs::pictureOf(int index) const {
  if (index < 0 || index >= static_cast<int>(deal_.size())) return -1;
  return deal_[static_cast<std::size_t>(index)];
}

void GameControllerMemoryPairs::deal(int size) {
  // A comparison or next deal left over from the old cards would act on the new ones, for instance
  // when Restart comes while two cards are up.
  stopRoutines("compare");
  cancelInvoke("nextDeal");
  if (columns.empty()) {
    engine().log().error(object().path() + " (GameControllerMemoryPairs): \"columns\" is empty");
    return;
  }
  // Past the end of the list the last size repeats: with two entries, size 2 becomes 1.
  size_ = std::clamp(size, 0, static_cast<int>(columns.size()) - 1);
  const int across = std::max(1, columns[static_cast<std::size_t>(size_)]);
  int count = across * 2;
  // Too few cards or pictures shrink the deal to whole pairs: 4 across wants 8 cards, but 6 cards
  // allow 3 pairs at most.
  const int pairs =
      std::min({count / 2, static_cast<int>(pictures.size()), static_cast<int>(cards.size()) / 2});
  if (pairs * 2 < count) {
    engine().log().error(object().path() + " (GameControllerMemoryPairs): a deal of " +
                         std::to_string(count) + " cards needs " + std::to_string(count) +
                         " cards and " + std::to_string(count / 2) + " pictures; it has " +
                         std::to_string(cards.size()) + " and " + std::to_string(pictures.size()));
    count = pairs * 2;
  }
  // Which animals, then where each copy lies.
  std::vector<int> animals(pictures.size());
  std::iota(animals.begin(), animals.end(), 0);
  engine::Random& rng = engine().random();
  // Shuffles from the back, swapping each place with one at or before it, so the first `pairs`
  // entries are distinct random pictures.
  for (std::size_t i = animals.size(); i > 1; --i) {
    std::swap(animals[i - 1], animals[static_cast<std::size_t>(rng.range(0, static_cast<int>(i)))]);
  }
  deal_.clear();
  for (int p = 0; p < pairs; ++p) {
    deal_.push_back(animals[static_cast<std::size_t>(p)]);
    deal_.push_back(animals[static_cast<std::size_t>(p)]);
  }
  // Each picture now lies beside its copy, so the places are shuffled too.
  for (std::size_t i = deal_.size(); i > 1; --i) {
    std::swap(deal_[i - 1], deal_[static_cast<std::size_t>(rng.range(0, static_cast<int>(i)))]);
  }

  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  const int shown = static_cast<int>(deal_.size());
  // A shortened deal still fills two rows: 6 cards at 4 across lie 3 and 3, not 4 and 2.
  const int rowLength = std::max(1, std::min(across, (shown + 1) / 2));
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    engine::SceneObject* card = cardObject(i);
    if (!card) continue;
    if (i >= shown) {
      card->setActive(false);
      continue;
    }
    const int col = i % rowLength;
    const int row = i / rowLength;
    // Centres the row: with 3 columns and a spacing of 3.1 the offsets are -3.1, 0 and 3.1.
    const float x = centre.x + (static_cast<float>(col) - (rowLength - 1) / 2.0f) * spacing.x;
    const float y = centre.y + (0.5f - static_cast<float>(row)) * spacing.y;
    card->setActive(true);
    FlipCard& flip = *cards[static_cast<std::size_t>(i)];
    flip.show(false);
    if (auto* face = flip.front ? flip.front->getComponent<engine::SpriteRenderer>() : nullptr) {
      face->sprite = pictures[static_cast<std::size_t>(deal_[static_cast<std::size_t>(i)])];
    }
    engine::Transform& t = card->transform();
    // Stops growth left from the previous deal before position and scale are set.
    tweens.kill(t);
    t.setPosition({x, y, t.position().z});
    // Dealt one after another: each card grows into place, never so small that a finger
    // could miss it.
    const auto k = static_cast<std::size_t>(i);
    const engine::Vec3 scale = k < restScales_.size() ? restScales_[k] : engine::Vec3{1, 1, 1};
    t.setLocalScale({kDealStartScale, kDealStartScale, 1});
    // Card 7 starts growing after 0.42 s and is in place at 0.77 s.
    tweens.scaleTo(t, scale, kDealSeconds)
        .setDelay(kDealStagger * static_cast<float>(i))
        .setEase(engine::Ease::OutBack);
  }
  firstUp_ = -1;
  pairsFound_ = 0;
  busy_ = false;
  ++deals_;
}

void GameControllerMemoryPairs::turnCard(int index) {
  if (index < 0 || index >= static_cast<int>(deal_.size()) ||
      !cards[static_cast<std::size_t>(index)]) {
    engine().log().error(object().path() + " (GameControllerMemoryPairs): no card " +
                         std::to_string(index) + " in this deal of " +
                         std::to_string(deal_.size()) +
                         "; a card's button asks for its place in \"cards\", from 0");
    return;
  }
  FlipCard& card = *cards[static_cast<std::size_t>(index)];
  // Two cards are being looked at, or the card is already up: the button's own answer
  // (its sound and bounce) is all.
  if (busy_ || card.isFaceUp()) return;
  card.flipUp();
  if (firstUp_ < 0) {
    // The first card of a turn only leaves its index here, which tells the next tap that it
    // completes the turn.
    firstUp_ = index;
    return;
  }
  const int first = firstUp_;
  firstUp_ = -1;
  // Set before the routine starts, so a third card cannot be turned during the comparison.
  busy_ = true;
  startRoutine("compare", compare(first, index));
}

engine::Routine GameControllerMemoryPairs::compare(int first, int second) {
  // The second card was turned last, so its flip is the one to wait for.
  const float flipSeconds = cards[static_cast<std::size_t>(second)]->flipSeconds;
  co_await engine::waitSeconds(flipSeconds);
  const int picture = deal_[static_cast<std::size_t>(first)];
  if (picture == deal_[static_cast<std::size_t>(second)]) {
    ++pairsFound_;
    if (matchSound) matchSound->play();
    if (voice) voice->say(picture);
    // A match frees the board without the extra look that a miss gets.
    busy_ = false;
    if (pairsFound_ * 2 >= static_cast<int>(deal_.size())) {
      busy_ = true;  // the deal is over: nothing to turn until the next one
      if (reward) reward->play();
      const int next = size_ + 1;
      // Scheduled under this name so that deal can cancel it if Restart comes first.
      invoke("nextDeal", nextDealSeconds, [this, next] { deal(next); });
    }
    co_return;
  }
  if (missSound) missSound->play();
  co_await engine::waitSeconds(lookSeconds);
  // The cards are looked up again: a frame has passed since they were checked.
  for (const int index : {first, second}) {
    if (FlipCard* card = cards[static_cast<std::size_t>(index)].get()) card->flipDown();
  }
  busy_ = false;
}

void GameControllerMemoryPairs::registerType(engine::TypeRegistry& types) {
  using T = GameControllerMemoryPairs;
  types.add<T>("GameControllerMemoryPairs")
      .base<MinigameBaseController>(types)
      .field("cards", &T::cards)
      .field("pictures", &T::pictures)
      .field("columns", &T::columns)
      .field("centre", &T::centre)
      .field("spacing", &T::spacing)
      .field("lookSeconds", &T::lookSeconds)
      .field("nextDealSeconds", &T::nextDealSeconds)
      .field("voice", &T::voice)
      .field("matchSound", &T::matchSound)
      .field("missSound", &T::missSound)
      .field("reward", &T::reward)
      .field("backButton", &T::backButton)
      .operation("turnCard", &T::turnCard);
}

}  // namespace game
