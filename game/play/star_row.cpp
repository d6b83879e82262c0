/*
 * Keeps a score in filled_, the number of stars filled from the left, and shows it by swapping
 * sprites on the star objects. onStart measures each star's scale at rest; fill() pops a star back
 * to that scale and clear() restores it, so a pop cut short leaves no star at the wrong size. The
 * count moves on even where a star object is missing.
 */
#include "game/play/star_row.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

void StarRow::onStart() {
  restScales_.clear();
  for (const auto& star : stars) {
    // A missing star gets an entry too, which keeps the indices of both lists the same.
    restScales_.push_back(star ? star->transform().localScale() : engine::Vec3{1, 1, 1});
    if (star && !star->getComponent<engine::SpriteRenderer>()) {
      engine().log().error(object().path() + " (StarRow): the star \"" + star->path() +
                           "\" has no SpriteRenderer to show.");
    }
  }
}

void StarRow::show(engine::SceneObject& star, const engine::AssetRef<engine::Sprite>& sprite) {
  if (auto* renderer = star.getComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void StarRow::fill() {
  if (isFull() || filled_ >= static_cast<int>(stars.size())) return;
  // The old count is the index of the next star: with 2 filled, stars[2] is filled and the count
  // becomes 3.
  const std::size_t index = static_cast<std::size_t>(filled_++);
  if (engine::SceneObject* star = stars[index].get()) {
    show(*star, fullSprite);
    const engine::Vec3 rest =
        index < restScales_.size() ? restScales_[index] : engine::Vec3{1, 1, 1};
    engine::TweenEngine& tweens = engine::ensureTweens(engine());
    tweens.kill(star->transform());
    star->transform().setLocalScale(rest * 0.4f);
    tweens.scaleTo(star->transform(), rest, popSeconds).setEase(engine::Ease::OutBack);
  }
  if (engine::AudioSource* s = fillSound.get()) s->play();
  // The count is already raised here, so the last star makes this true. Later fills return at the
  // top, so onFull fires once until clear() sets the count back.
  if (isFull()) onFull.invoke(engine());
}

void StarRow::clear() {
  filled_ = 0;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    engine::SceneObject* star = stars[i].get();
    if (!star) continue;
    show(*star, emptySprite);
    if (i < restScales_.size()) {
      engine::ensureTweens(engine()).kill(star->transform());
      star->transform().setLocalScale(restScales_[i]);
    }
  }
}

void StarRow::registerType(engine::TypeRegistry& types) {
  using T = StarRow;
  types.add<T>("StarRow")
      .field("stars", &T::stars)
      .field("emptySprite", &T::emptySprite)
      .field("fullSprite", &T::fullSprite)
      .field("fillSound", &T::fillSound)
      .field("popSeconds", &T::popSeconds)
      .field("onFull", &T::onFull)
      .operation("fill", &T::fill)
      .operation("clear", &T::clear);
}

}  // namespace game
