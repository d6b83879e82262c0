/*
 * Snaps a scroll view to the item nearest the centre of its mask and enlarges that item. Touch
 * callbacks drive it: a move only updates the zoom, while a release also tweens the content so
 * that the item lands in the centre. Both paths rely on the scales stored in onCreate, which are
 * matched to the content's children by index.
 */
#include "game/animation/scroll_zoom.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/input/touch_handler.h"

namespace game {

void ScrollZoom::onCreate() {
  scrollRect = getComponent<engine::ScrollView>();
  maskTransform = getComponent<engine::RectTransform>();
  content = scrollRect ? scrollRect->content : engine::Handle<engine::RectTransform>();
  touchHandler = getComponent<TouchHandler>();
  if (!scrollRect || !maskTransform || !content || !touchHandler) {
    engine().log().error(object().path() +
                         " (ScrollZoom): needs a ScrollView with its content, a RectTransform "
                         "and a TouchHandler on this object; it does nothing.");
    return;
  }
  touchHandler->onTouchMoved([this](int, engine::Vec2) { touchMoved(); });
  touchHandler->onTouchEnded([this](int, engine::Vec2) { touchEnded(); });
  // Scales are taken once, before the first zoom below changes them. Children added later have no
  // entry and are not zoomed, and reordering the children would mismatch them.
  for (const auto& child : content->object().children())
    panelSizes.push_back(child->transform().localScale());
  touchEnded();
}

engine::Vec3 ScrollZoom::referencePoint() const {
  // The rectangle's centre is relative to the object, so adding the object's position gives the
  // point that items are compared with.
  const engine::Vec2 p = transform().position().xy() + maskTransform->rect().center();
  return {p.x, p.y, 0};
}

engine::SceneObject* ScrollZoom::closestItem() const {
  if (!content || !maskTransform) return nullptr;
  const engine::Vec3 ref = referencePoint();
  engine::SceneObject* best = nullptr;
  float bestDistance = 0;
  for (const auto& child : content->object().children()) {
    if (child->isDoomed()) continue;
    // Items of a scene being built may not have been placed by their rectangles yet.
    if (const auto* rect = child->getComponent<engine::RectTransform>()) rect->syncHierarchy();
    const float d = (child->transform().position() - ref).length();
    // The strict comparison keeps the earlier child when two are equally near.
    if (!best || d < bestDistance) {
      best = child.get();
      bestDistance = d;
    }
  }
  return best;
}

void ScrollZoom::centerOn(const engine::SceneObject& item) {
  // The content moves by what the item lacks: with the reference at x 500 and the item at x 650,
  // it goes 150 to the left.
  const engine::Vec3 offset = referencePoint() - item.transform().position();
  engine::Transform& moved = content->object().transform();
  engine::Vec3 goal = moved.position();
  // ANY passes both tests and so centres on both axes, while X and Y each leave the other axis
  // alone.
  if (scrollType != ScrollType::Y) goal.x += offset.x;
  if (scrollType != ScrollType::X) goal.y += offset.y;
  engine::ensureTweens(engine()).moveTo(moved, goal, animTime);
}

void ScrollZoom::zoomOn(const engine::SceneObject& item, float factor) {
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  const auto& children = content->object().children();
  for (std::size_t i = 0; i < children.size() && i < panelSizes.size(); ++i) {
    engine::SceneObject& child = *children[i];
    const engine::Vec3 rest = panelSizes[i];
    // Scaled from the stored size, not the current one, so repeated calls during a drag do not
    // build up: a rest of 1 with factor 1.2 stays at 1.2. The other items return to rest in the
    // same pass.
    tweens.scaleTo(child.transform(), &child == &item ? rest * factor : rest, zoomTime);
  }
}

void ScrollZoom::touchMoved() {
  // No centring here, as a tween on the content would pull against the finger's drag.
  if (engine::SceneObject* item = closestItem()) zoomOn(*item, zoomSize);
}

void ScrollZoom::touchEnded() {
  if (engine::SceneObject* item = closestItem()) {
    centerOn(*item);
    zoomOn(*item, zoomSize);
  }
}

void ScrollZoom::forceToCenterOnItem(engine::SceneObject& item) {
  // The guard matters because this can be called on a component whose setup failed in onCreate. An
  // item that is not a direct child of the content gets centred but not zoomed.
  if (!content || !maskTransform) return;
  centerOn(item);
  zoomOn(item, zoomSize);
}

void ScrollZoom::registerType(engine::TypeRegistry& types) {
  using T = ScrollZoom;
  types.addEnum<T::ScrollType>(
      {{"X", T::ScrollType::X}, {"Y", T::ScrollType::Y}, {"ANY", T::ScrollType::ANY}});
  types.add<T>("ScrollZoom")
      .field("scrollType", &T::scrollType)
      .field("zoomSize", &T::zoomSize)
      .field("zoomTime", &T::zoomTime);
}

}  // namespace game
