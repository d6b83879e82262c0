/*
 * Runs a scene where stickers are spawned, dragged on or off a rocket and carried along by its
 * timed launch. Spawning adds an entry to placed_, and the per-frame update compares each entry's
 * drag state with the last frame's to find drops. The sticker's parent then records the result:
 * under the rocket it is stuck, otherwise loose. The launch starts from and returns to the
 * position read in onStart.
 */
#include "game/games/spacerocket/game_controller_space_rocket.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/camera/camera_shake.h"
#include "game/input/drag_scene_object.h"
#include "game/input/touch_handler_extended.h"

namespace game {

void GameControllerSpaceRocket::onStart() {
  TouchHandlerExtended::Init(engine());
  if (rocket) restPosition_ = rocket->transform().position();
}

void GameControllerSpaceRocket::effect(const engine::Handle<engine::SceneObject>& templ,
                                       engine::Vec3 at) {
  if (!templ) return;
  engine::SceneObject* fx = engine().instantiate(*templ, nullptr, false);
  // Placed before it is activated, so the effect starts where it is wanted.
  fx->transform().setPosition(at);
  fx->setActive(true);
}

void GameControllerSpaceRocket::spawnSticker(int index) {
  if (index < 0 || index >= static_cast<int>(stickerTemplates.size()) ||
      !stickerTemplates[static_cast<std::size_t>(index)] || !stickerSpawn) {
    engine().log().error(object().path() + " (GameControllerSpaceRocket): no sticker " +
                         std::to_string(index) + "; the carousel has " +
                         std::to_string(stickerTemplates.size()) + ".");
    return;
  }
  // Entries whose sticker is gone must go first: the loops below dereference the rest unchecked.
  std::erase_if(placed_, [](const Loose& l) { return !l.sticker; });
  // The oldest loose sticker makes room; those on the rocket stay.
  std::size_t loose = 0;
  for (const Loose& l : placed_) {
    if (l.sticker->parent() != rocket.get()) ++loose;
  }
  if (static_cast<int>(loose) >= maxStickers) {
    // New entries go to the back of placed_, so the first match is the oldest. With maxStickers 12
    // and 12 loose, one goes and the new one makes 12 again. A sticker held at the last update is
    // passed over.
    auto oldest = std::find_if(placed_.begin(), placed_.end(), [this](const Loose& l) {
      return l.sticker->parent() != rocket.get() && !l.dragging;
    });
    if (oldest != placed_.end()) {
      oldest->sticker->destroy();
      placed_.erase(oldest);
    }
  }
  const engine::SceneObject& templ = *stickerTemplates[static_cast<std::size_t>(index)];
  engine::SceneObject* s = engine().instantiate(templ, stickers.get(), false);
  // New stickers take the places of a small grid in turn, so they do not hide each other.
  constexpr engine::Vec3 kSlots[] = {{-1.3f, 0.8f, 0},  {0, 0.8f, 0},  {1.3f, 0.8f, 0},
                                     {-1.3f, -0.6f, 0}, {0, -0.6f, 0}, {1.3f, -0.6f, 0}};
  // The count runs on across calls and wraps over the six slots: the seventh sticker (spawned_ 6)
  // takes the first slot again.
  const engine::Vec3 at =
      stickerSpawn->transform().position() + kSlots[spawned_++ % std::size(kSlots)];
  s->transform().setPosition(at);
  s->setActive(true);
  s->transform().setLocalScale({0.2f, 0.2f, 1});
  // The target scale comes from the template because the clone's own was just set to 0.2; OutBack
  // overshoots it briefly, which gives the pop.
  engine::ensureTweens(engine())
      .scaleTo(s->transform(), templ.transform().localScale(), 0.25f)
      .setEase(engine::Ease::OutBack);
  placed_.push_back({s, false});
  if (popSound) popSound->play();
  effect(sparkle, at);
}

// Tests against the sprite's bounding box, edges included and z ignored, so a point in an empty
// corner of the box counts too.
bool GameControllerSpaceRocket::overRocket(engine::Vec3 p) const {
  if (!rocket) return false;
  const auto* body = rocket->getComponent<engine::SpriteRenderer>();
  if (!body) return false;
  const engine::Bounds b = body->bounds();
  return p.x >= b.min().x && p.x <= b.max().x && p.y >= b.min().y && p.y <= b.max().y;
}

// The sticker's position decides, not its outline. One let go outside the rocket returns to the
// loose stickers; one moved about on the rocket keeps its parent but still gets the sound and
// sparkle.
void GameControllerSpaceRocket::dropped(engine::SceneObject& sticker) {
  const engine::Vec3 at = sticker.transform().position();
  if (overRocket(at)) {
    if (sticker.parent() != rocket.get()) sticker.setParent(rocket.get(), true);
    if (stickSound) stickSound->play();
    effect(sparkle, at);
  } else if (sticker.parent() == rocket.get()) {
    sticker.setParent(stickers.get(), true);
  }
}

void GameControllerSpaceRocket::onUpdate() {
  // A drag ends when its finger lifts: then the sticker sticks or stays where it was put.
  for (Loose& l : placed_) {
    engine::SceneObject* s = l.sticker.get();
    if (!s) continue;
    const auto* drag = s->getComponent<DragSceneObject>();
    const bool dragging = drag && drag->isTouch();
    if (l.dragging && !dragging) dropped(*s);
    // Kept for the next frame, where true followed by false marks a release.
    l.dragging = dragging;
  }
}

int GameControllerSpaceRocket::stickersOnRocket() const {
  return static_cast<int>(std::count_if(placed_.begin(), placed_.end(), [this](const Loose& l) {
    return l.sticker && l.sticker->parent() == rocket.get();
  }));
}

void GameControllerSpaceRocket::launch() {
  if (flying_ || !rocket) return;
  startRoutine("launchSequence", launchSequence());
}

// With the default times the fireworks start after 2.3 s (0.5 + 1.6 + 0.2), the landing 1.6 s
// later, and flying_ clears after 6.1 s; until then launch ignores presses.
engine::Routine GameControllerSpaceRocket::launchSequence() {
  flying_ = true;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  if (launchSound) launchSound->play();
  effect(smoke, restPosition_);
  if (shake) shake->initShake(0.22f, 1.4f);
  co_await engine::waitSeconds(0.5f);
  tweens
      .moveAxisTo(rocket->transform(), engine::Axis::Y, restPosition_.y + flightHeight,
                  climbSeconds)
      .setEase(engine::Ease::InQuad);
  co_await engine::waitSeconds(climbSeconds + 0.2f);
  if (fireworkSound) fireworkSound->play();
  const engine::Vec3 sky = restPosition_ + engine::Vec3{0, 5, 0};
  for (const engine::Vec3 offset :
       {engine::Vec3{-5, 0.6f, 0}, engine::Vec3{0, 1.4f, 0}, engine::Vec3{5, 0.4f, 0}}) {
    effect(fireworks, sky + offset);
  }
  co_await engine::waitSeconds(1.6f);
  tweens.moveAxisTo(rocket->transform(), engine::Axis::Y, restPosition_.y, landingSeconds)
      .setEase(engine::Ease::OutCubic);
  co_await engine::waitSeconds(landingSeconds);
  // The wait is only as long as the landing tween, so the exact rest position is set here.
  rocket->transform().setPosition(restPosition_);
  effect(smoke, restPosition_);
  flying_ = false;
}

void GameControllerSpaceRocket::registerType(engine::TypeRegistry& types) {
  using T = GameControllerSpaceRocket;
  types.add<T>("GameControllerSpaceRocket")
      .field("rocket", &T::rocket)
      .field("stickerTemplates", &T::stickerTemplates)
      .field("stickerSpawn", &T::stickerSpawn)
      .field("stickers", &T::stickers)
      .field("sparkle", &T::sparkle)
      .field("smoke", &T::smoke)
      .field("fireworks", &T::fireworks)
      .field("shake", &T::shake)
      .field("popSound", &T::popSound)
      .field("stickSound", &T::stickSound)
      .field("launchSound", &T::launchSound)
      .field("fireworkSound", &T::fireworkSound)
      .field("maxStickers", &T::maxStickers)
      .field("flightHeight", &T::flightHeight)
      .field("climbSeconds", &T::climbSeconds)
      .field("landingSeconds", &T::landingSeconds)
      .operation("spawnSticker", &T::spawnSticker)
      .operation("launch", &T::launch);
}

}  // namespace game
