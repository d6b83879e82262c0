#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"
#include "engine/ui/ui_pointer_handler.h"

namespace engine {

class RectTransform;

/// What happens when the content is dragged past the viewport's edges.
enum class ScrollMovement {
  Unrestricted,  // nothing holds it
  Elastic,       // it stretches, then springs back in about `elasticity` seconds
  Clamped,       // it stops at the edge
};

/// Scrolls its content rectangle inside a viewport by dragging. A drag that starts on a
/// button inside is the scroll view's, not a click on the button. Released, the content
/// keeps moving with `inertia`, slowing by decelerationRate per second, and an elastic
/// content springs back within the viewport. One finger drags at a time: a second finger
/// that starts a drag while the first holds the content is ignored. Runs on the engine
/// clock (late step).
class ScrollView : public Component, public UiDragHandler {
 public:
  Handle<RectTransform> content;
  /// Empty: the scroll view's own rectangle.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  bool isDragging() const { return dragging_; }
  void stopMovement() { velocity_ = {}; }
  /// 0 at the left/bottom edge of the content, 1 at the right/top edge.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  /// The content's anchored position at a normalised position, the content left where it
  /// is; on an axis where the content fits the viewport, the position that keeps it in
  /// bounds (what the elastic spring or the clamp would bring it to).
  Vec2 contentPositionAt(Vec2 normalized) const;
  /// How far the content must move (in its parent's units) to sit within the viewport.
  Vec2 outOfBounds() const { return offsetFor({}); }

  void onBeginDrag(const PointerEventData& data) override;
  void onDrag(const PointerEventData& data) override;
  void onEndDrag(const PointerEventData& data) override;

 protected:
  void onLateUpdate() override;
  void onDisable() override;

 private:
  RectTransform* viewRect() const;
  bool localPoint(Vec2 screen, Vec2& out) const;
  /// Content and view boxes in the viewport's space.
  bool boxes(Rect& contentBox, Rect& viewBox) const;
  Vec2 offsetFor(Vec2 delta) const;
  void setContentPosition(Vec2 position);

  bool dragging_ = false;
  std::int32_t dragPointer_ = 0;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 velocity_{};
  Vec2 previousPosition_{};
  bool hasPrevious_ = false;
};

}  // namespace engine
