#pragma once

#include "engine/core/component.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"

namespace engine {

class Canvas;
class Engine;
class SceneObject;

/// Where anchors, pivot, anchored position and size put a rectangle inside its parent's.
struct RectPlacement {
  /// The pivot point in the parent's space (relative to the parent's pivot).
  Vec2 localPosition{};
  /// The rectangle around its own pivot.
  Rect localRect{};
  /// The point anchoredPosition is measured from, in the parent's space.
  Vec2 anchorReference{};
};

/// The anchoring rule: the anchors mark fractions of the parent's rectangle; the size is
/// the anchors' span plus sizeDelta; the pivot sits at anchoredPosition from the point
/// between the anchors that the pivot fractions name.
RectPlacement placeRect(Rect parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 anchoredPosition);

/// The placement of a UI element inside its parent's rectangle. UI lives in screen space
/// where one world unit is one pixel, origin at the bottom-left of the screen, so an
/// element's transform position is its pivot point in screen pixels.
///
/// The object's Transform holds the placement; this component keeps it in step: changes
/// to the anchors, pivot or the parent's rectangle (a screen resize, say) move the element
/// so that its anchored position stays; a move made through the Transform (or a re-parent
/// keeping world placement) changes the anchored position instead. The anchored position
/// set in scene data wins over the object's position when the element is first placed.
/// Under a parent without a RectTransform the parent's rectangle is the point at its
/// origin, so the anchored position is the local position.
class RectTransform final : public Component {
 public:
  /// Fractions of the parent's rectangle the element's corners are anchored to.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  /// Fractions of the element's own rectangle, from its bottom-left.
  Vec2 pivot() const { return pivot_; }
  /// The size beyond the anchors' span, in pixels (the whole size for joined anchors).
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Setters apply at once, keeping the anchored position (the element moves).
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 v);
  void setSizeDelta(Vec2 v);

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 position);

  /// The rectangle around the pivot, in the element's own space.
  Rect rect() const;
  /// The size in the element's own space.
  Vec2 size() const { return rect().size(); }
  /// The screen-pixel box around the element as it is placed now (rotation included).
  Rect worldRect() const;
  /// The four screen-pixel corners: bottom-left, bottom-right, top-right, top-left.
  void worldCorners(Vec2 (&out)[4]) const;
  /// True when the screen point lies inside the element's (possibly rotated) rectangle.
  bool containsScreenPoint(Vec2 pixels) const;

  /// Brings this element and its ancestors' placement up to date now. Readers above call
  /// it; the UI passes call syncSelf parents-first each frame.
  void syncHierarchy() const;
  /// Brings this element up to date assuming its parent is.
  void syncSelf() const;
  /// The same for a walk down the tree that knows what syncSelf would look up: parentBox is
  /// the parent's rect() (empty when the parent has no RectTransform), canvas the Canvas on
  /// this object (null when none).
  void syncWithin(const Rect& parentBox, const Canvas* canvas) const;
  /// rect() for a parent whose rect() is parentBox.
  Rect rectWithin(const Rect& parentBox) const;

 protected:
  void onCreate() override { syncHierarchy(); }

 private:
  friend struct UiTypeRegistration;
  friend class Canvas;
  RectTransform* parentRect() const;
  template <class Fn>
  void change(Fn&& fn) {
    syncHierarchy();
    fn();
    syncSelf();
  }

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};

  mutable Vec2 anchored_{};
  // What the last sync wrote, to tell our own moves from moves made through the Transform.
  mutable bool synced_ = false;
  mutable const SceneObject* syncedParent_ = nullptr;
  mutable Vec2 written_{};
  mutable Vec2 syncedReference_{};
};

}  // namespace engine
