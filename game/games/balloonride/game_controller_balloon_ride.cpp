/*
 * Drives rounds of star popping beside a balloon that celebrates each finished ride. onStart
 * connects touches and the balloon's callback and gives the stars their places. From then on
 * popStar hides a star, counts it and starts bringBack for it, and the pop that fills the counter
 * also starts reward. The two routines meet through rewarding_: while it is set popStar ignores
 * taps and bringBack holds stars back, until reward has reset the count.
 */
#include "game/games/balloonride/game_controller_balloon_ride.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/ui_image.h"
#include "game/animation/follow_points.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"

namespace game {

namespace {
constexpr const char* kVoiceGroup = "instructions";
}  // namespace

void GameControllerBalloonRide::onStart() {
  TouchHandlerExtended::Init(engine());
  // The app made both on its first frame; a ride started alone makes them here, so that
  // the "well done" speaks the device's language there too.
  MultilanguageManager::Init(engine());
  MultilanguageSounds::Init(engine());
  // The subscriptions end with this controller.
  if (TouchHandlerExtended* touches = TouchHandlerExtended::of(engine())) {
    // Press and drag share one handler, so the target jumps to a new touch at once and then
    // follows it.
    touches->touchBegan().subscribe(this, [this](int, engine::Vec2 p) { lookAt(p); });
    touches->touchMoved().subscribe(this, [this](int, engine::Vec2 p) { lookAt(p); });
  }
  // The balloon keeps the callback: it must not reach into a controller that is gone.
  if (balloon) balloon->setOnCompleteCallback(engine::whileAlive(*this, [this] { celebrate(); }));

  // -1 means no place given. It stays so when there are too few places, and bringBack then skips
  // the move under the same size condition.
  starPlace_.assign(stars.size(), -1);
  away_.assign(stars.size(), false);
  if (starPlaces.size() < stars.size()) {
    engine().log().error(
        object().path() + " (GameControllerBalloonRide): " + std::to_string(stars.size()) +
        " stars need as many starPlaces; " + "the stars stay where the scene put them");
  } else {
    for (std::size_t i = 0; i < stars.size(); ++i) {
      // With 3 stars and 5 places the stars take 0, 1 and 2, and nextPlace_ ends at 3. An empty
      // star handle still uses up a place, which keeps indices aligned.
      starPlace_[i] = nextPlace_;
      nextPlace_ = (nextPlace_ + 1) % static_cast<int>(starPlaces.size());
      if (stars[i])
        stars[i]->transform().setLocalPosition(starPlaces[static_cast<std::size_t>(starPlace_[i])]);
    }
  }
  showCounter();
}

void GameControllerBalloonRide::lookAt(engine::Vec2 world) {
  if (!lookTarget) return;
  // Touches carry only x and y; the target keeps its own depth.
  const float z = lookTarget->transform().position().z;
  lookTarget->transform().setPosition({world.x, world.y, z});
}

void GameControllerBalloonRide::celebrate() {
  // Counted before the confetti check, so rides() is right even in a scene without confetti.
  ++rides_;
  if (cheerSound) cheerSound->play();
  if (!confetti || !confettiPlace) return;
  engine::SceneObject* burst = engine().instantiate(*confetti, confettiPlace.get(), false);
  burst->transform().setLocalPosition({});
  burst->setActive(true);
}

void GameControllerBalloonRide::showCounter() {
  for (std::size_t i = 0; i < counter.size(); ++i) {
    engine::UiImage* picture = counter[i].get();
    if (!picture) continue;
    // With popped_ at 2, pictures 0 and 1 are full and the rest empty. The same loop therefore
    // clears the row once popped_ is 0.
    picture->sprite = static_cast<int>(i) < popped_ ? fullStar : emptyStar;
  }
}

void GameControllerBalloonRide::setStarShown(engine::SceneObject& star, bool shown) {
  // Only the picture and the collider are switched; the object stays active, so it can be moved
  // and scaled while hidden.
  if (auto* art = star.getComponent<engine::SpriteRenderer>()) art->setEnabled(shown);
  if (auto* collider = star.getComponent<engine::Collider2D>()) collider->setEnabled(shown);
}

void GameControllerBalloonRide::popStar(int index) {
  if (index < 0 || index >= static_cast<int>(stars.size()) || !stars[index]) {
    engine().log().error(object().path() + " (GameControllerBalloonRide): no star " +
                         std::to_string(index));
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  // A star already away must not count twice or start a second bringBack, and no star counts
  // during the reward.
  if (away_[i] || rewarding_) return;
  away_[i] = true;
  setStarShown(*stars[i], false);
  ++popped_;
  showCounter();
  startRoutine("bringBack", bringBack(index));
  // An empty counter never triggers a reward; the stars then just keep popping and returning.
  if (!counter.empty() && popped_ >= static_cast<int>(counter.size())) {
    startRoutine("reward", reward());
  }
}

engine::Routine GameControllerBalloonRide::bringBack(int index) {
  const auto i = static_cast<std::size_t>(index);
  // Both waits must pass: with 1.2 s here and a 3 s reward, the last star of a round returns only
  // after the reward ends.
  co_await engine::waitSeconds(starReturnSeconds);
  while (rewarding_) co_await engine::nextFrame();
  // Looked up after the waits, because the star may have gone in the meantime.
  engine::SceneObject* star = stars[i].get();
  if (!star) co_return;
  if (!starPlaces.empty() && starPlaces.size() >= stars.size()) {
    // The next place no other star holds, so that the stars never stack.
    const int count = static_cast<int>(starPlaces.size());
    // The star's old place still counts as held, so it returns elsewhere if any place is free.
    // With places 0, 1, 2 held out of 4 and nextPlace_ at 3, it takes 3. If all are held, the loop
    // ends after one full turn and the star keeps its place.
    for (int tries = 0; tries < count; ++tries) {
      const int candidate = nextPlace_;
      nextPlace_ = (nextPlace_ + 1) % count;
      if (std::find(starPlace_.begin(), starPlace_.end(), candidate) == starPlace_.end()) {
        starPlace_[i] = candidate;
        break;
      }
    }
    star->transform().setLocalPosition(starPlaces[static_cast<std::size_t>(starPlace_[i])]);
  }
  // The full scale is read before shrinking, since it is the tween's target: the star grows from a
  // fifth of its size back to it.
  const engine::Vec3 scale = star->transform().localScale();
  star->transform().setLocalScale(scale * 0.2f);
  engine::ensureTweens(engine())
      .scaleTo(star->transform(), scale, 0.3f)
      .setEase(engine::Ease::OutBack);
  // Shown only once moved and shrunk, so it doesn't flash at its old place or at full size.
  setStarShown(*star, true);
  away_[i] = false;
}

engine::Routine GameControllerBalloonRide::reward() {
  rewarding_ = true;
  if (cheerSound) cheerSound->play();
  if (fireworks && confettiPlace) {
    for (const engine::Vec3& at : fireworksPlaces) {
      engine::SceneObject* burst = engine().instantiate(*fireworks, confettiPlace.get(), false);
      burst->transform().setLocalPosition(at);
      burst->setActive(true);
    }
  }
  auto* skeleton = balloon ? balloon->getComponent<engine::SkeletalAnimation>() : nullptr;
  if (skeleton) skeleton->setAnimation("cheer");
  if (const MultilanguageSounds* sounds = MultilanguageSounds::instance(engine());
      sounds && voiceSound) {
    // Asks for the clip in the chosen language with English as the fallback; with no clip the
    // reward goes on silently.
    const auto clip =
        sounds->getSoundOrEnglish(kVoiceGroup, MultilanguageSounds::AUDIO_INST_CORRECT);
    if (clip) voiceSound->playOneShot(clip);
  }
  co_await engine::waitSeconds(rewardSeconds);
  if (skeleton) skeleton->setAnimation("idle");
  ++rounds_;
  // The count and the row are reset before rewarding_ is released, so the next accepted pop counts
  // as 1 of the new round.
  popped_ = 0;
  showCounter();
  rewarding_ = false;
}

void GameControllerBalloonRide::registerType(engine::TypeRegistry& types) {
  using T = GameControllerBalloonRide;
  // Besides the fields, the two operations are registered by name; popStar takes the star's index
  // into stars.
  types.add<T>("GameControllerBalloonRide")
      .field("lookTarget", &T::lookTarget)
      .field("balloon", &T::balloon)
      .field("confetti", &T::confetti)
      .field("confettiPlace", &T::confettiPlace)
      .field("cheerSound", &T::cheerSound)
      .field("stars", &T::stars)
      .field("starPlaces", &T::starPlaces)
      .field("starReturnSeconds", &T::starReturnSeconds)
      .field("counter", &T::counter)
      .field("emptyStar", &T::emptyStar)
      .field("fullStar", &T::fullStar)
      .field("fireworks", &T::fireworks)
      .field("fireworksPlaces", &T::fireworksPlaces)
      .field("voiceSound", &T::voiceSound)
      .field("rewardSeconds", &T::rewardSeconds)
      .operation("celebrate", &T::celebrate)
      .operation("popStar", &T::popStar);
}

}  // namespace game
