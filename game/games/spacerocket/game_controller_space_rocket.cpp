/*
 * Keeps the stickers in play in placed_, one entry for each, and flies the rocket in a timed
 * routine. spawnSticker adds an entry; onUpdate watches the drags and hands finished ones to
 * dropped, which sticks the sticker to a place, frees it or sends it away. leave erases the entry
 * at once and destroys the object later, so placed_ can change under code that calls it. The
 * routine and the drop handling share airborne_ and restPosition_, which onStart must record
 * before a launch.
 */
#include "game/games/spacerocket/game_controller_space_rocket.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/camera/camera_shake.h"
#include "game/input/drag_scene_object.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"

namespace game {

void GameControllerSpaceRocket::onStart() {
  TouchHandlerExtended::Init(engine());
  // The app made both on its first frame; a rocket scene started alone makes them here, so
  // that the countdown speaks the device's language there too.
  MultilanguageManager::Init(engine());
  MultilanguageSounds::Init(engine());
  // Read once, while the rocket stands on its pad: climb, landing, smoke and fireworks are all
  // measured from this point.
  if (rocket) restPosition_ = rocket->transform().position();
}

void GameControllerSpaceRocket::effect(const engine::Handle<engine::SceneObject>& templ,
                                       engine::Vec3 at) {
  if (!templ) return;
  engine::SceneObject* fx = engine().instantiate(*templ, nullptr, false);
  // The clone is placed before it is activated, so the effect does not start where its template
  // stands.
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
  // Entries whose object is already gone have an empty handle; clearing them keeps the search
  // below from picking one.
  std::erase_if(placed_, [](const Placed& p) { return !p.sticker; });
  // The oldest loose sticker floats away to make room; those on the rocket stay.
  if (looseStickers() >= maxStickers) {
    // New entries go to the back, so the first match is the oldest. A sticker under a finger is
    // passed over; if every loose one is being dragged, none leaves and the count goes past the
    // limit.
    auto oldest = std::find_if(placed_.begin(), placed_.end(),
                               [](const Placed& p) { return p.place < 0 && !p.dragging; });
    if (oldest != placed_.end()) {
      // The object is taken out of the entry first, because leave erases that entry and oldest is
      // invalid afterwards.
      engine::SceneObject& going = *oldest->sticker;
      leave(going, going.transform().position() + engine::Vec3{0.4f, 3.0f, 0});
    }
  }
  const engine::SceneObject& templ = *stickerTemplates[static_cast<std::size_t>(index)];
  engine::SceneObject* s = engine().instantiate(templ, stickers.get(), false);
  // New stickers take the places of a small grid in turn, so they do not hide each other.
  constexpr engine::Vec3 kSlots[] = {{-1.3f, 0.8f, 0},  {0, 0.8f, 0},  {1.3f, 0.8f, 0},
                                     {-1.3f, -0.6f, 0}, {0, -0.6f, 0}, {1.3f, -0.6f, 0}};
  // spawned_ counts on even when stickers leave: the first six take cells 0 to 5, and the seventh
  // (6 % 6 = 0) starts again at the upper left.
  const engine::Vec3 at =
      stickerSpawn->transform().position() + kSlots[spawned_++ % std::size(kSlots)];
  s->transform().setPosition(at);
  s->setActive(true);
  s->transform().setLocalScale({0.2f, 0.2f, 1});
  engine::ensureTweens(engine())
      .scaleTo(s->transform(), templ.transform().localScale(), 0.25f)
      .setEase(engine::Ease::OutBack);
  // The full scale comes from the template, as the sticker itself is still growing from 0.2 here.
  // stickOn and dropped later scale from this stored value.
  placed_.push_back({s, false, -1, templ.transform().localScale()});
  if (popSound) popSound->play();
  effect(sparkle, at);
}

// Tests against the box around the rocket's sprite, edges included and depth ignored, so a drop
// beside the hull but inside the box counts. A true result also proves that the rocket exists,
// which nearestPlace relies on.
bool GameControllerSpaceRocket::overRocket(engine::Vec3 p) const {
  if (!rocket) return false;
  const auto* body = rocket->getComponent<engine::SpriteRenderer>();
  if (!body) return false;
  const engine::Bounds b = body->bounds();
  return p.x >= b.min().x && p.x <= b.max().x && p.y >= b.min().y && p.y <= b.max().y;
}

// Compares squared distances in world space, which order the same as real ones without a square
// root. With the rocket unscaled and unturned at the origin, a drop at (0.5, 1) is 0.14 from place
// 4 (0.78, 0.75), 1.57 from place 2 and 1.70 from place 3, so it gives 4. On a tie the lower index
// wins; with no places the result is -1, which dropped treats as a miss.
int GameControllerSpaceRocket::nearestPlace(engine::Vec3 p) const {
  int best = -1;
  float bestDistance = 0;
  for (std::size_t i = 0; i < rocketPlaces.size(); ++i) {
    const engine::Vec3 at = rocket->transform().transformPoint(rocketPlaces[i]);
    const engine::Vec2 gap = at.xy() - p.xy();
    const float d = gap.x * gap.x + gap.y * gap.y;
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

void GameControllerSpaceRocket::dropped(engine::SceneObject& sticker) {
  auto entry = std::find_if(placed_.begin(), placed_.end(),
                            [&](const Placed& p) { return p.sticker.get() == &sticker; });
  // An earlier drop of the same frame may have pushed this sticker out of play, in which case its
  // entry is gone.
  if (entry == placed_.end()) return;
  if (airborne_) {
    // The rocket is away: nothing to stick to, so the sticker goes back where it came from.
    const engine::Vec3 home =
        stickerReturn ? stickerReturn->transform().position() : sticker.transform().position();
    leave(sticker, home);
    return;
  }
  const engine::Vec3 at = sticker.transform().position();
  // overRocket has to be asked first, since nearestPlace uses the rocket without checking it and
  // finds a place however far away the drop is. A loose sticker that misses takes neither branch
  // below and stays where it was left.
  const int place = overRocket(at) ? nearestPlace(at) : -1;
  if (place >= 0) {
    stickOn(sticker, place);
    if (stickSound) stickSound->play();
    effect(sparkle, sticker.transform().position());
  } else if (entry->place >= 0) {
    // Peeled off: loose again, at full size, where the finger left it.
    entry->place = -1;
    sticker.setParent(stickers.get(), true);
    engine::ensureTweens(engine()).scaleTo(sticker.transform(), entry->scale, 0.15f);
  }
}

void GameControllerSpaceRocket::stickOn(engine::SceneObject& sticker, int place) {
  for (Placed& p : placed_) {
    // The sticker itself is left out, so dropping it back on its own place settles it there again
    // instead of throwing it off.
    if (p.place == place && p.sticker && p.sticker.get() != &sticker) {
      // A new sticker on a taken place: the old one floats off the rocket.
      engine::SceneObject& old = *p.sticker;
      const engine::Vec3 from = old.transform().position();
      // Drifts away from the rocket's centre line: from the place at x = -0.78 to the left, from a
      // centre or right place to the right. The rest position serves as centre because the flight
      // changes only the height.
      leave(old, from + engine::Vec3{from.x < restPosition_.x ? -2.0f : 2.0f, 1.5f, 0});
      // leave has just erased an entry of the list this loop walks, so going on would use invalid
      // iterators. One match is enough, as a place holds one sticker at a time.
      break;
    }
  }
  // Looked up only after the loop, because an erased entry shifts the ones behind it.
  auto entry = std::find_if(placed_.begin(), placed_.end(),
                            [&](const Placed& p) { return p.sticker.get() == &sticker; });
  if (entry == placed_.end()) return;
  // Overwriting the index also frees the place the sticker held before, if it was moved from one
  // to another.
  entry->place = place;
  if (sticker.parent() != rocket.get()) sticker.setParent(rocket.get(), true);
  const engine::Vec3 slot = rocketPlaces[static_cast<std::size_t>(place)];
  // The places give only x and y here; the sticker keeps its own depth.
  const float z = sticker.transform().localPosition().z;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  tweens.moveLocalTo(sticker.transform(), {slot.x, slot.y, z}, 0.15f)
      .setEase(engine::Ease::OutQuad);
  // Scales from the stored full size, not the present one. Otherwise a sticker moved between
  // places would shrink each time: 0.62, then 0.62 * 0.62 = 0.38.
  tweens.scaleTo(sticker.transform(), entry->scale * placeScale, 0.15f)
      .setEase(engine::Ease::OutQuad);
}

void GameControllerSpaceRocket::leave(engine::SceneObject& sticker, engine::Vec3 to) {
  // With the entry gone the sticker no longer counts as loose or as holding a place, though its
  // object stays visible until removeAfter destroys it.
  std::erase_if(placed_, [&](const Placed& p) { return p.sticker.get() == &sticker; });
  // Out of play at once: no finger can take it while it goes.
  if (auto* drag = sticker.getComponent<DragSceneObject>()) drag->setEnabled(false);
  if (auto* collider = sticker.getComponent<engine::Collider2D>()) collider->setEnabled(false);
  // Taken off the rocket, so that it drifts on its own and does not follow a launch.
  if (sticker.parent() != stickers.get()) sticker.setParent(stickers.get(), true);
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  tweens.moveTo(sticker.transform(), {to.x, to.y, sticker.transform().position().z}, leaveSeconds)
      .setEase(engine::Ease::InOutSine);
  tweens.scaleTo(sticker.transform(), sticker.transform().localScale() * 0.4f, leaveSeconds);
  if (auto* art = sticker.getComponent<engine::SpriteRenderer>()) {
    tweens.tweenColor(*art, art->color.withAlpha(0), leaveSeconds);
  }
  startRoutine("removeAfter", removeAfter(sticker.handle(), leaveSeconds));
}

// Takes a handle by value because the routine outlives the call that starts it. The sticker may be
// destroyed by something else during the wait, so the handle is asked again afterwards.
engine::Routine GameControllerSpaceRocket::removeAfter(engine::Handle<engine::SceneObject> sticker,
                                                       float seconds) {
  co_await engine::waitSeconds(seconds);
  if (engine::SceneObject* s = sticker.get()) s->destroy();
}

void GameControllerSpaceRocket::onUpdate() {
  // A drag ends when its finger lifts: then the sticker sticks, peels off or stays loose.
  // Drops change the list (a replaced or returning sticker leaves it): collect them first.
  std::vector<engine::Handle<engine::SceneObject>> drops;
  for (Placed& p : placed_) {
    engine::SceneObject* s = p.sticker.get();
    if (!s) continue;
    const auto* drag = s->getComponent<DragSceneObject>();
    const bool dragging = drag && drag->isTouch();
    // A drop is the change from dragging in the last frame to not dragging now, so the old flag
    // must be compared before the next line overwrites it.
    if (p.dragging && !dragging) drops.push_back(p.sticker);
    p.dragging = dragging;
  }
  for (const auto& sticker : drops) {
    // Handling one drop can remove another sticker, so each handle is checked again.
    if (engine::SceneObject* s = sticker.get()) dropped(*s);
  }
}

// A sticker being pulled off still counts here, because its place changes only when the finger
// lifts.
int GameControllerSpaceRocket::stickersOnRocket() const {
  return static_cast<int>(std::count_if(placed_.begin(), placed_.end(),
                                        [](const Placed& p) { return p.sticker && p.place >= 0; }));
}

int GameControllerSpaceRocket::looseStickers() const {
  return static_cast<int>(std::count_if(placed_.begin(), placed_.end(),
                                        [](const Placed& p) { return p.sticker && p.place < 0; }));
}

// Pass an index into rocketPlaces; -1 is the mark of loose stickers and would match the first of
// those.
engine::SceneObject* GameControllerSpaceRocket::stickerAt(int place) const {
  for (const Placed& p : placed_) {
    if (p.place == place && p.sticker) return p.sticker.get();
  }
  return nullptr;
}

void GameControllerSpaceRocket::launch() {
  // flying_ covers the countdown too, so a second press cannot start a second sequence over the
  // first.
  if (flying_ || !rocket) return;
  startRoutine("launchSequence", launchSequence());
}

// With the default times lift-off comes at 3.0 s, the climb runs from 3.5 to 5.1 s, the fireworks
// start at 5.3 s, the descent at 6.9 s, and the landing ends at 9.1 s. Stickers can still be stuck
// on during the countdown, since airborne_ is set only after it. Those on the rocket fly along as
// its children.
engine::Routine GameControllerSpaceRocket::launchSequence() {
  flying_ = true;
  for (int i = 0; i < countdownCount; ++i) {
    speakCountdown(i);
    co_await engine::waitSeconds(countdownStep);
  }
  // Lift-off: from here until the landing nothing can stick to the rocket.
  airborne_ = true;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  if (launchSound) launchSound->play();
  effect(smoke, restPosition_);
  if (shake) shake->initShake(0.22f, 1.4f);
  co_await engine::waitSeconds(0.5f);
  tweens
      .moveAxisTo(rocket->transform(), engine::Axis::Y, restPosition_.y + flightHeight,
                  climbSeconds)
      .setEase(engine::Ease::InQuad);
  // The extra 0.2 s lets the climb finish before the fireworks start.
  co_await engine::waitSeconds(climbSeconds + 0.2f);
  if (fireworkSound) fireworkSound->play();
  // The bursts spread around a point 5 above the pad; the first is at (-5, 5.6) from the rest
  // position.
  const engine::Vec3 sky = restPosition_ + engine::Vec3{0, 5, 0};
  for (const engine::Vec3 offset :
       {engine::Vec3{-5, 0.6f, 0}, engine::Vec3{0, 1.4f, 0}, engine::Vec3{5, 0.4f, 0}}) {
    effect(fireworks, sky + offset);
  }
  co_await engine::waitSeconds(1.6f);
  tweens.moveAxisTo(rocket->transform(), engine::Axis::Y, restPosition_.y, landingSeconds)
      .setEase(engine::Ease::OutCubic);
  co_await engine::waitSeconds(landingSeconds);
  // Puts the rocket exactly on its pad, whatever the last step of the tween left, so that each
  // launch starts from the same point.
  rocket->transform().setPosition(restPosition_);
  effect(smoke, restPosition_);
  // Cleared only now, so drops made during the descent still go back to the carousel.
  airborne_ = false;
  flying_ = false;
}

// A missing table, audio source or clip only makes this step silent; the countdown keeps its
// timing, as the waits are in launchSequence.
void GameControllerSpaceRocket::speakCountdown(int index) {
  const MultilanguageSounds* sounds = MultilanguageSounds::instance(engine());
  if (!sounds || !countdownSound) return;  // a missing table was logged when it failed
  const engine::AssetRef<engine::AudioClip> clip = sounds->getSoundOrEnglish(countdownGroup, index);
  if (clip) countdownSound->playOneShot(clip);
}

void GameControllerSpaceRocket::registerType(engine::TypeRegistry& types) {
  using T = GameControllerSpaceRocket;
  // The two operations at the end of the list let the scene's buttons call spawnSticker and launch
  // by name.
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
      .field("stickerReturn", &T::stickerReturn)
      .field("countdownSound", &T::countdownSound)
      .field("countdownGroup", &T::countdownGroup)
      .field("countdownCount", &T::countdownCount)
      .field("countdownStep", &T::countdownStep)
      .field("maxStickers", &T::maxStickers)
      .field("rocketPlaces", &T::rocketPlaces)
      .field("placeScale", &T::placeScale)
      .field("leaveSeconds", &T::leaveSeconds)
      .field("flightHeight", &T::flightHeight)
      .field("climbSeconds", &T::climbSeconds)
      .field("landingSeconds", &T::landingSeconds)
      .operation("spawnSticker", &T::spawnSticker)
      .operation("launch", &T::launch);
}

}  // namespace game
