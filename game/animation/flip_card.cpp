#include "game/animation/flip_card.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

void FlipCard::onStart() {
  openScaleX_ = object().transform().localScale().x;
  started_ = true;
  if (!turning_) showFaces(faceUp);
}

void FlipCard::show(bool up) {
  engine::ensureTweens(engine()).kill(tween_);
  turning_ = false;
  faceUp = up;
  if (started_) {
    engine::Vec3 s = object().transform().localScale();
    s.x = openScaleX_;
    object().transform().setLocalScale(s);
  }
  showFaces(up);
}

void FlipCard::turnTo(bool up) {
  if (!started_) {
    show(up);
    return;
  }
  faceUp = up;
  if (turning_ || shownUp_ == up) return;  // a running turn ends on the last face asked for
  turning_ = true;
  swapped_ = false;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  // One tween for the whole turn, so the card lands on its face exactly flipSeconds later;
  // the squeeze and the opening are shaped from its progress.
  tween_ = tweens
               .tweenFloat(
                   this, [] { return 0.0f; },
                   [this](float progress) {
                     engine::Vec3 s = object().transform().localScale();
                     s.x = openScaleX_ * std::abs(std::cos(progress * 3.14159265f));
                     object().transform().setLocalScale(s);
                     // The face swaps once, at the narrowest point; a later change of mind waits
                     // for the next turn.
                     if (progress >= 0.5f && !swapped_) {
                       swapped_ = true;
                       showFaces(faceUp);
                     }
                   },
                   1.0f, flipSeconds)
               .setEase(engine::Ease::Linear)
               .onComplete([this] {
                 turning_ = false;
                 engine::Vec3 s = object().transform().localScale();
                 s.x = openScaleX_;
                 object().transform().setLocalScale(s);
                 if (shownUp_ != faceUp) turnTo(faceUp);
               })
               .handle();
}

void FlipCard::showFaces(bool up) {
  shownUp_ = up;
  if (front) front->setActive(up);
  if (back) back->setActive(!up);
}

void FlipCard::registerType(engine::TypeRegistry& types) {
  types.add<FlipCard>("FlipCard")
      .field("front", &FlipCard::front)
      .field("back", &FlipCard::back)
      .field("flipSeconds", &FlipCard::flipSeconds)
      .field("faceUp", &FlipCard::faceUp)
      .operation("flipUp", &FlipCard::flipUp)
      .operation("flipDown", &FlipCard::flipDown);
}

}  // namespace game
