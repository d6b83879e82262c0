/*
 * Places UI rectangles from anchors, pivot and size, and keeps that in step with the object's
 * Transform in both directions. placeRect does the arithmetic, and syncWithin decides whether the
 * Transform or the anchored position gives way, using what the last sync stored in the mutable
 * fields. Ancestors have to be synced before their children, which syncHierarchy sees to. Setters
 * sync, change a field and sync again, so an outside move is taken in before the placement
 * changes.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectPlacement placeRect(Rect parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 anchoredPosition) {
  const Vec2 parentSize = parentRect.size();
  const Vec2 span{(anchorMax.x - anchorMin.x) * parentSize.x,
                  (anchorMax.y - anchorMin.y) * parentSize.y};
  const Vec2 anchorMinPos{parentRect.x + anchorMin.x * parentSize.x,
                          parentRect.y + anchorMin.y * parentSize.y};
  // For a parent rectangle from (-200, -100) sized 400 by 200, anchors (0, 1) to (1, 1) and pivot
  // (0.5, 1), the span is (400, 0) and the reference is (0, 100). A sizeDelta of (0, 50) then
  // makes the size 400 by 50.
  const Vec2 reference{anchorMinPos.x + span.x * pivot.x, anchorMinPos.y + span.y * pivot.y};
  const Vec2 size = span + sizeDelta;
  return {.localPosition = reference + anchoredPosition,
          .localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
          .anchorReference = reference};
}

RectTransform* RectTransform::parentRect() const {
  // Only the direct parent counts here; a plain object in between cuts the element off from
  // rectangles further up.
  const SceneObject* p = object().parent();
  return p ? p->getComponent<RectTransform>() : nullptr;
}

void RectTransform::setAnchorMin(Vec2 v) {
  change([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vec2 v) {
  change([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  // One change for both anchors avoids a sync with only one of them moved.
  change([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::setPivot(Vec2 v) {
  change([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(Vec2 v) {
  change([&] { sizeDelta_ = v; });
}

// Works up through the parents' fields without syncing anything. The anchored position passed on
// is zero because the rectangle around the pivot doesn't depend on it.
Rect RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  return rectWithin(parent ? parent->rect() : Rect{});
}

Rect RectTransform::rectWithin(const Rect& parentBox) const {
  return placeRect(parentBox, anchorMin_, anchorMax_, pivot_, sizeDelta_, {}).localRect;
}

void RectTransform::syncSelf() const {
  const RectTransform* parent = parentRect();
  syncWithin(parent ? parent->rect() : Rect{}, getComponent<Canvas>());
}

void RectTransform::syncWithin(const Rect& parentBox, const Canvas* canvas) const {
  // Comes before placeRect because the canvas receives this element as non-const and can change
  // the fields read there.
  if (canvas && canvas->isRootCanvas()) canvas->fitToScreen(const_cast<RectTransform&>(*this));
  Transform& t = transform();
  const SceneObject* parentObject = object().parent();
  const Vec2 reference =
      placeRect(parentBox, anchorMin_, anchorMax_, pivot_, sizeDelta_, {}).anchorReference;
  Vec3 local = t.localPosition();
  const Vec2 local2{local.x, local.y};
  // Say the reference is (0, 100) and the last written position (0, 80). If the Transform now says
  // (30, 80), the anchored position becomes (30, -20). If instead the reference moves to (0, 150),
  // the anchored (0, -20) stays and the element goes to (0, 130). When both happened, the
  // Transform wins.
  if (synced_ && (parentObject != syncedParent_ || !(local2 == written_))) {
    // Moved through the Transform or re-parented: the placement it has now is the truth.
    anchored_ = local2 - reference;
  } else if (!synced_ || !(reference == syncedReference_)) {
    local.x = reference.x + anchored_.x;
    local.y = reference.y + anchored_.y;
    t.setLocalPosition(local);
  }
  // Read back from the Transform, since the next sync compares against its value exactly.
  const Vec3 now = t.localPosition();
  written_ = {now.x, now.y};
  syncedReference_ = reference;
  syncedParent_ = parentObject;
  synced_ = true;
}

void RectTransform::syncHierarchy() const {
  // Parents first, nearest RectTransform up the chain; recursion keeps it free of the heap.
  for (const SceneObject* o = object().parent(); o; o = o->parent()) {
    if (const auto* rt = o->getComponent<RectTransform>()) {
      rt->syncHierarchy();
      break;
    }
  }
  syncSelf();
}

Vec2 RectTransform::anchoredPosition() const {
  syncHierarchy();
  return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  // Brings syncedReference_ up to date, as the new local position is built on it.
  syncHierarchy();
  anchored_ = position;
  Transform& t = transform();
  Vec3 local = t.localPosition();
  local.x = syncedReference_.x + position.x;
  local.y = syncedReference_.y + position.y;
  t.setLocalPosition(local);
  // Without this the next sync would take the move for one made through the Transform.
  written_ = {local.x, local.y};
}

void RectTransform::worldCorners(Vec2 (&out)[4]) const {
  syncHierarchy();
  const Rect r = rect();
  const Transform& t = transform();
  const Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 w = t.transformPoint({local[i].x, local[i].y, 0});
    out[i] = {w.x, w.y};
  }
}

Rect RectTransform::worldRect() const {
  Vec2 c[4];
  worldCorners(c);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  // A rotated element needs all four corners: a 100 by 100 square turned by 45 degrees has a box
  // about 141 wide.
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::containsScreenPoint(Vec2 pixels) const {
  syncHierarchy();
  const Transform& t = transform();
  // Taking the point into the element's own space turns the test for a rotated rectangle into a
  // plain range check. Edges count as inside, so a point on a shared edge lies in both neighbours.
  const Vec3 local = t.inverseTransformPoint({pixels.x, pixels.y, t.position().z});
  const Rect r = rect();
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

}  // namespace engine
