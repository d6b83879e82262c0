/*
 * Moves a content rectangle under a viewport, by pointer drags and, once released, by leftover
 * speed or an elastic pull. A drag records the pointer and content start, then places the content
 * by the distance the pointer has gone since. The late update moves the content while no drag
 * holds it; during a drag with inertia it measures the content's speed instead, which becomes the
 * coasting speed on release. Both paths get their correction back into bounds from offsetFor and
 * write through setContentPosition, which leaves a switched-off axis where it is.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/math/math_utils.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Softens a pull past the edge: the result starts near 0.55 of the pull, approaches the view size
// as the pull grows, and keeps the sign. A pull of 100 in a view of 400 gives (1 - 1 / 1.1375) *
// 400, about 48. A view without size gives 0 and avoids the division.
float rubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollView::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return getComponent<RectTransform>();
}

bool ScrollView::localPoint(Vec2 screen, Vec2& out) const {
  const RectTransform* c = content.get();
  if (!c || !c->object().parent()) return false;
  const Transform& parent = c->object().parent()->transform();
  const Vec3 p = parent.inverseTransformPoint({screen.x, screen.y, parent.position().z});
  out = {p.x, p.y};
  // Infinite or NaN coordinates make the call fail, so that they don't reach the content's
  // position through a drag.
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool ScrollView::boxes(Rect& contentBox, Rect& viewBox) const {
  const RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  if (!c || !v) return false;
  const Transform& vt = v->transform();
  Vec2 corners[4];
  const auto toView = [&](const Vec2(&pts)[4]) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vec2& p : pts) {
      const Vec3 l = vt.inverseTransformPoint({p.x, p.y, vt.position().z});
      x0 = std::min(x0, l.x);
      y0 = std::min(y0, l.y);
      x1 = std::max(x1, l.x);
      y1 = std::max(y1, l.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  };
  c->worldCorners(corners);
  contentBox = toView(corners);
  viewBox = v->rect();
  // Content smaller than the view acts as the view's size, placed by the content's pivot.
  const Vec2 excess = viewBox.size() - contentBox.size();
  // Content 60 wide with pivot 0.5 in a view 100 wide has an excess of 40: its left edge moves 20
  // to the left and its width becomes 100.
  if (excess.x > 0) {
    contentBox.x -= excess.x * c->pivot().x;
    contentBox.width += excess.x;
  }
  if (excess.y > 0) {
    contentBox.y -= excess.y * c->pivot().y;
    contentBox.height += excess.y;
  }
  return std::isfinite(contentBox.x) && std::isfinite(contentBox.y);
}

Vec2 ScrollView::offsetFor(Vec2 delta) const {
  Rect cb;
  Rect vb;
  if (!boxes(cb, vb)) return {};
  Vec2 offset{};
  // delta is a move not yet made, added to where the content stands now. With the view at 0 to 100
  // and the content at -20 to 180, a delta of 30 puts the left edge at 10, so the offset is -10.
  if (horizontal && movementType != ScrollMovement::Unrestricted) {
    const float min = cb.x + delta.x;
    const float max = cb.xMax() + delta.x;
    if (min > vb.x)
      offset.x = vb.x - min;
    else if (max < vb.xMax())
      offset.x = vb.xMax() - max;
  }
  if (vertical && movementType != ScrollMovement::Unrestricted) {
    const float min = cb.y + delta.y;
    const float max = cb.yMax() + delta.y;
    if (max < vb.yMax())
      offset.y = vb.yMax() - max;
    else if (min > vb.y)
      offset.y = vb.y - min;
  }
  return offset;
}

void ScrollView::setContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (!(position == now)) c->setAnchoredPosition(position);
}

void ScrollView::onBeginDrag(const PointerEventData& data) {
  if (dragging_) return;  // another finger holds the content
  if (!content || !localPoint(data.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  velocity_ = {};
  dragging_ = true;
  dragPointer_ = data.pointerId;
}

void ScrollView::onDrag(const PointerEventData& data) {
  Vec2 local;
  if (!dragging_ || data.pointerId != dragPointer_ || !content ||
      !localPoint(data.position, local)) {
    return;
  }
  // Measured from the start of the drag, not from the last event, so stretching and clamping don't
  // pile up between events. offsetFor needs the move from the present position, because boxes
  // measures the content where it stands.
  Vec2 position = contentStart_ + (local - pointerStart_);
  const Vec2 offset = offsetFor(position - content->anchoredPosition());
  position += offset;
  if (movementType == ScrollMovement::Elastic) {
    Rect cb;
    Rect vb;
    boxes(cb, vb);
    // position is already back at the edge here; the softened stretch is put on again, against the
    // direction of the correction.
    if (offset.x != 0) position.x -= rubberDelta(offset.x, vb.width);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, vb.height);
  }
  setContentPosition(position);
}

void ScrollView::onEndDrag(const PointerEventData& data) {
  if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollView::onDisable() {
  dragging_ = false;
  velocity_ = {};
  // Otherwise the first frame of a drag after enabling again could count the distance from an old
  // position as speed.
  hasPrevious_ = false;
}

void ScrollView::onLateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = engine().time().deltaTime();
  const Vec2 offset = offsetFor({});
  Vec2 position = c->anchoredPosition();
  if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
    float* pos[2] = {&position.x, &position.y};
    float* vel[2] = {&velocity_.x, &velocity_.y};
    const float off[2] = {offset.x, offset.y};
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == ScrollMovement::Elastic && off[axis] != 0) {
        const float before[2] = {position.x, position.y};
        float speed = *vel[axis];
        *pos[axis] =
            smoothDamp(*pos[axis], *pos[axis] + off[axis], speed, std::max(elasticity, 1e-4f), dt);
        if (std::abs(speed) < 1) speed = 0;
        // The spring crawls once its speed is cut; within a tenth of a unit it is done.
        if (std::abs(off[axis]) < 0.1f) {
          *pos[axis] = before[axis] + off[axis];
          speed = 0;
        }
        *vel[axis] = speed;
      } else if (inertia) {
        *vel[axis] *= std::pow(decelerationRate, dt);
        // The decay above uses dt as the exponent, so a rate of 0.135 leaves 0.135 of the speed
        // after a second at any frame rate. It would only approach 0, so speeds below 1 are cut to
        // end the coasting.
        if (std::abs(*vel[axis]) < 1) *vel[axis] = 0;
        *pos[axis] += *vel[axis] * dt;
      } else {
        *vel[axis] = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      position += offsetFor(position - c->anchoredPosition());
    }
    setContentPosition(position);
  }
  const Vec2 now = c->anchoredPosition();
  if (dragging_ && inertia && hasPrevious_) {
    // Blends the measured speed in to even out jerky pointer moves: at dt 0.02 the new value
    // counts for 0.2. The cap at 1 keeps frames longer than 0.1 seconds from overshooting it.
    const Vec2 fresh = (now - previousPosition_) / dt;
    velocity_ = velocity_ + (fresh - velocity_) * std::min(dt * 10, 1.0f);
  }
  previousPosition_ = now;
  hasPrevious_ = true;
}

Vec2 ScrollView::normalizedPosition() const {
  Rect cb;
  Rect vb;
  if (!boxes(cb, vb)) return {};
  const auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    const float room = cSize - vSize;
    // Content at -50, 300 wide, in a view at 0, 100 wide, has room 200 and gives 50 / 200 = 0.25.
    // Without room the answer is just 0 or 1, with no division.
    return room <= 0 ? (vMin > cMin ? 1.0f : 0.0f) : (vMin - cMin) / room;
  };
  return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

Vec2 ScrollView::contentPositionAt(Vec2 target) const {
  const RectTransform* c = content.get();
  Rect cb;
  Rect vb;
  if (!c || !boxes(cb, vb)) return c ? c->anchoredPosition() : Vec2{};
  const Vec2 current = normalizedPosition();
  const Vec2 room = cb.size() - vb.size();
  const Vec2 inBounds = offsetFor({});
  // Content moves opposite to the normalised position; view space equals the content
  // parent's space up to scale, which the viewport shares in ordinary setups.
  Vec2 position = c->anchoredPosition();
  // Going from 0.25 to 0.75 with room 200 moves the content by -100. Without room the target is
  // ignored and only the bounds correction applies.
  position.x += room.x > 0 ? -(target.x - current.x) * room.x : inBounds.x;
  position.y += room.y > 0 ? -(target.y - current.y) * room.y : inBounds.y;
  return position;
}

void ScrollView::setNormalizedPosition(Vec2 target) {
  setContentPosition(contentPositionAt(target));
  velocity_ = {};
}

}  // namespace engine
