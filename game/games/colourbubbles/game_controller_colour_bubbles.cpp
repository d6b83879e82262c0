/*
 * Runs listening rounds in which a child pops bubbles of a spoken colour. onStart checks the
 * scene's references and starts nextRound, which picks a colour, opens the round and asks; popped
 * counts the right pops until the star row is full, then closes the round and starts nextRound
 * again. The listening_ flag is what separates an open round from the pause between two.
 */
#include "game/games/colourbubbles/game_controller_colour_bubbles.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/localized_voice.h"
#include "game/play/float_up_spawner.h"
#include "game/play/star_row.h"

namespace game {

void GameControllerColourBubbles::onStart() {
  TouchHandlerExtended::Init(engine());
  if (!spawner || !stars || !voice) {
    engine().log().error(object().path() +
                         " (GameControllerColourBubbles): set spawner, stars and voice; the "
                         "rounds cannot start without them.");
    return;
  }
  if (colours < 1) {
    engine().log().error(object().path() + " (GameControllerColourBubbles): no colours.");
    return;
  }
  startRoutine("nextRound", nextRound(firstAskDelay));
}

engine::Routine GameControllerColourBubbles::nextRound(float delay) {
  // listening_ is still false during this wait, so pops name their colour but fill no star.
  co_await engine::waitSeconds(delay);
  // Another colour than the last, so that each round sounds new.
  int pick = engine().random().range(0, colours);
  while (colours > 1 && pick == asked_) pick = engine().random().range(0, colours);
  asked_ = pick;
  ++rounds_;
  listening_ = true;
  stars->clear();
  spawner->setFavoured(asked_);
  if (engine::SceneObject* w = wanted.get()) {
    if (asked_ < static_cast<int>(colourSprites.size())) {
      if (auto* r = w->getComponent<engine::SpriteRenderer>())
        r->sprite = colourSprites[static_cast<std::size_t>(asked_)];
    }
    engine::TweenEngine& tweens = engine::ensureTweens(engine());
    // A growth still running from the last round would fight the scale set below.
    tweens.kill(w->transform());
    const engine::Vec3 rest{1, 1, 1};
    w->transform().setLocalScale(rest * 0.3f);
    tweens.scaleTo(w->transform(), rest, 0.4f).setEase(engine::Ease::OutBack);
  }
  askAgain();
}

void GameControllerColourBubbles::askAgain() {
  if (listening_ && voice) voice->say(colours + asked_);
}

void GameControllerColourBubbles::popped(int colour) {
  if (!voice || !stars) return;
  voice->say(colour);
  if (!listening_ || colour != asked_) return;
  stars->fill();
  if (!stars->isFull()) return;
  // Closed before the pause, so further pops of this colour cannot start a second nextRound.
  listening_ = false;
  startRoutine("nextRound", nextRound(nextRoundDelay));
}

void GameControllerColourBubbles::registerType(engine::TypeRegistry& types) {
  using T = GameControllerColourBubbles;
  types.add<T>("GameControllerColourBubbles")
      .field("spawner", &T::spawner)
      .field("stars", &T::stars)
      .field("voice", &T::voice)
      .field("wanted", &T::wanted)
      .field("colourSprites", &T::colourSprites)
      .field("colours", &T::colours)
      .field("firstAskDelay", &T::firstAskDelay)
      .field("nextRoundDelay", &T::nextRoundDelay)
      .operation("popped", &T::popped)
      .operation("askAgain", &T::askAgain);
}

}  // namespace game
