/*
 * Follows the DragSceneObject on the same object and settles where the item ends up. onUpdate
 * spots the start of a drag by comparing isTouch with the flag from the previous update; the
 * drag's release callback runs released, which looks for a slot under the centre and then snaps
 * the item in, pushes it back, sends it home or leaves it lying. Leaving a slot, by drag or by
 * sendHome, clears the slot as well as placedIn_. Movement and scale run as tweens on the one
 * transform, so the order of kills and new tweens matters.
 */
#include "game/input/drop_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/rect_transform.h"
#include "game/input/drag_scene_object.h"
#include "game/input/drop_slot.h"

namespace game {

namespace {
constexpr float kLiftSeconds = 0.1f;
}  // namespace

void DropItem::onStart() {
  home_ = object().transform().position();
  restScale_ = object().transform().localScale();
  drag_ = getComponent<DragSceneObject>();
  body_ = getComponent<engine::Rigidbody2D>();
  if (!drag_ || !body_) {
    engine().log().error("DropItem on \"" + object().path() +
                         "\" needs a DragSceneObject and a Rigidbody2D on the same object");
    return;
  }
  // The lambda holds a bare this, so it is tied to the item's life.
  drag_->setOnEndDragCallback(engine::whileAlive(*this, [this](engine::Vec2) { released(); }));
}

void DropItem::onUpdate() {
  const bool dragging = drag_ && drag_->isTouch();
  // True only in the first update of a drag, so the slot is cleared and onPicked runs once per
  // pick-up.
  if (dragging && !dragging_) {
    // Taken out of its slot, or picked up from the table.
    if (DropSlot* slot = placedIn_.get()) slot->clear();
    placedIn_ = {};
    // A snap or a glide home may still be running and would pull against the finger. The kill
    // comes before setScale because it would stop the new lift tween too.
    engine::ensureTweens(engine()).kill(object().transform());
    setScale(liftScale, kLiftSeconds);
    onPicked.invoke(engine());
  }
  dragging_ = dragging;
}

void DropItem::released() {
  // Cleared at once, not at the next update, so that listeners called from here already see
  // isDragged() as false.
  dragging_ = false;
  if (!isActiveAndEnabled() || !body_) return;
  setScale(1, kLiftSeconds);
  // DragSceneObject lifted all constraints just before this call; without this line a bump could
  // spin the released item.
  body_->setConstraints(engine::BodyConstraints::FreezeRotation);
  const engine::Vec2 centre = object().transform().position().xy();
  DropSlot* slot = slotAt(centre);
  if (!slot) {
    if (insideScenery(centre) || outOfReach(centre)) sendHome(homeSeconds);
    return;
  }
  if (slot->accepts(*this)) {
    snapInto(*slot);
  } else {
    pushAwayFrom(*slot);
  }
}

DropSlot* DropItem::slotAt(engine::Vec2 point) const {
  auto* physics = engine().service<engine::PhysicsWorld>();
  if (!physics) return nullptr;
  DropSlot* refusing = nullptr;
  for (const engine::PointHit& hit : physics->pointQueryAll(point)) {
    if (!hit.object || hit.object == &object()) continue;
    auto* slot = hit.object->getComponent<DropSlot>();
    if (!slot || !slot->isActiveAndEnabled()) continue;
    // Where slots overlap, one that accepts wins at once and a refusing one is kept only as a
    // fallback, so the item is not pushed away while a fitting slot lies under the same point.
    if (slot->accepts(*this)) return slot;
    if (!refusing) refusing = slot;
  }
  return refusing;
}

bool DropItem::insideScenery(engine::Vec2 point) const {
  auto* physics = engine().service<engine::PhysicsWorld>();
  if (!physics) return false;
  for (const engine::PointHit& hit : physics->pointQueryAll(point)) {
    // Slot mouths are triggers and other items have bodies, so neither counts as scenery.
    if (hit.object != &object() && hit.collider && !hit.collider->isTrigger && !hit.body)
      return true;
  }
  return false;
}

bool DropItem::outOfReach(engine::Vec2 point) const {
  auto* render = engine().service<engine::RenderService>();
  const engine::Camera* camera = render ? render->mainCamera() : nullptr;
  if (!camera) return false;
  const engine::Rect view = camera->worldRect();
  // The margin shrinks the view on each side: with x from 0 to 10 and a margin of 0.5, a centre at
  // 0.4 or 9.6 is out of reach.
  if (point.x < view.x + edgeMargin || point.x > view.xMax() - edgeMargin ||
      point.y < view.y + edgeMargin || point.y > view.yMax() - edgeMargin) {
    return true;
  }
  const engine::RectTransform* kept = keepClearOf.get();
  if (!kept) return false;
  // The element's screen rectangle, in world units, grown by the margin.
  const engine::Rect r = kept->worldRect();
  const engine::Vec2 lo = camera->screenToWorldPoint({r.x, r.y, 0}).xy();
  const engine::Vec2 hi = camera->screenToWorldPoint({r.xMax(), r.yMax(), 0}).xy();
  // Distance to the rectangle along x, 0 within its span; min and max allow for corners that swap
  // in the conversion. For a span of 1 to 3, a point at 5 gives 2. With dy 0 the distance is 2,
  // which a margin of 2 still lets pass, as the test is strict.
  const float dx = std::max({0.0f, std::min(lo.x, hi.x) - point.x, point.x - std::max(lo.x, hi.x)});
  const float dy = std::max({0.0f, std::min(lo.y, hi.y) - point.y, point.y - std::max(lo.y, hi.y)});
  return std::hypot(dx, dy) < keepClearMargin;
}

void DropItem::snapInto(DropSlot& slot) {
  // Set before take and onPlaced, so that their listeners find the item placed.
  placedIn_ = engine::Handle<DropSlot>(&slot);
  // Kinematic: the others bump into a placed item and cannot shove it out.
  body_->setVelocity({});
  body_->setBodyType(engine::BodyType::Kinematic);
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  engine::Transform& t = object().transform();
  const engine::Vec3 mouth = slot.object().transform().position();
  // Only x and y go to the mouth; the item keeps its depth. Nothing is killed here, since the
  // shrink that released has just started must finish.
  tweens.moveTo(t, {mouth.x, mouth.y, t.position().z}, snapSeconds).setEase(engine::Ease::OutBack);
  slot.take(*this);
  onPlaced.invoke(engine());
}

void DropItem::pushAwayFrom(DropSlot& slot) {
  const engine::Vec2 at = object().transform().position().xy();
  // Back the way home lies; an item whose home is in this very slot goes straight out.
  engine::Vec2 back = home_.xy() - at;
  if ((home_.xy() - slot.object().transform().position().xy()).length() < 1e-3f ||
      back.length() < 1e-3f) {
    back = at - slot.object().transform().position().xy();
  }
  // An item exactly on the slot's centre has no direction out, and the division below needs a
  // length above zero.
  if (back.length() < 1e-3f) back = {0, -1};
  // Scaled to a fixed speed whatever the distance: back (0.3, 0.4) has length 0.5, so a speed of 6
  // gives (3.6, 4.8).
  body_->setVelocity(back * (pushBackSpeed / back.length()));
  slot.refuse();
  onRefused.invoke(engine());
}

void DropItem::sendHome(float seconds) {
  if (DropSlot* slot = placedIn_.get()) slot->clear();
  placedIn_ = {};
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  engine::Transform& t = object().transform();
  // This also stops a running lift or shrink, so the rest scale is set directly on the next line.
  tweens.kill(t);
  t.setLocalScale(restScale_);
  if (!body_) {
    tweens.moveTo(t, home_, seconds).setEase(engine::Ease::InOutSine);
    return;
  }
  body_->setVelocity({});
  // Kinematic during the glide, so that collisions do not knock the item off its way home.
  body_->setBodyType(engine::BodyType::Kinematic);
  tweens.moveTo(t, home_, seconds)
      .setEase(engine::Ease::InOutSine)
      .onComplete(engine::whileAlive(*this, [this] {
        // Checked on arrival, since the body may be gone or the item placed by then; a placed item
        // must stay kinematic.
        if (body_ && !placedIn_) body_->setBodyType(engine::BodyType::Dynamic);
      }));
}

void DropItem::setScale(float factor, float seconds) {
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  // Counts from the rest scale, not the current one, so repeated lifts do not add up: a rest scale
  // of 2 with factor 1.15 gives 2.3 each time.
  tweens.scaleTo(object().transform(), restScale_ * factor, seconds).setEase(engine::Ease::OutQuad);
}

void DropItem::registerType(engine::TypeRegistry& types) {
  using T = DropItem;
  types.add<T>("DropItem")
      .field("key", &T::key)
      .field("liftScale", &T::liftScale)
      .field("snapSeconds", &T::snapSeconds)
      .field("pushBackSpeed", &T::pushBackSpeed)
      .field("homeSeconds", &T::homeSeconds)
      .field("edgeMargin", &T::edgeMargin)
      .field("keepClearOf", &T::keepClearOf)
      .field("keepClearMargin", &T::keepClearMargin)
      .field("onPicked", &T::onPicked)
      .field("onPlaced", &T::onPlaced)
      .field("onRefused", &T::onRefused);
}

}  // namespace game
