#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

// Components take UI pointer events by implementing these. Each event goes to the first
// object, from the element under the pointer up through its parents, that has an active
// and enabled component implementing that event's interface (enter and exit go to every
// object between the old and the new element and their common parent, as hovering does).

class UiPointerDownHandler {
 public:
  virtual ~UiPointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& data) = 0;
};

/// Sent to the object that took the press, wherever the pointer is released.
class UiPointerUpHandler {
 public:
  virtual ~UiPointerUpHandler() = default;
  virtual void onPointerUp(const PointerEventData& data) = 0;
};

/// Pressed and released on the same element, without turning into a drag.
class UiPointerClickHandler {
 public:
  virtual ~UiPointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& data) = 0;
};

class UiPointerEnterHandler {
 public:
  virtual ~UiPointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEventData& data) = 0;
};

/// Also sent when a held touch slides off the element, and when a touch lifts.
class UiPointerExitHandler {
 public:
  virtual ~UiPointerExitHandler() = default;
  virtual void onPointerExit(const PointerEventData& data) = 0;
};

/// A press that moves past the drag threshold becomes a drag of the first object up the
/// parents with a drag handler; the element that took the press then gets its up at once
/// and no click.
class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  virtual void onBeginDrag(const PointerEventData& data) = 0;
  virtual void onDrag(const PointerEventData& data) = 0;
  virtual void onEndDrag(const PointerEventData& data) = 0;
};

/// All five pointer events at once; override the ones wanted. A component implementing
/// it takes every one of them (so none bubbles past it).
class UiPointerHandler : public UiPointerDownHandler,
                         public UiPointerUpHandler,
                         public UiPointerClickHandler,
                         public UiPointerEnterHandler,
                         public UiPointerExitHandler {
 public:
  void onPointerDown(const PointerEventData&) override {}
  void onPointerUp(const PointerEventData&) override {}
  void onPointerClick(const PointerEventData&) override {}
  void onPointerEnter(const PointerEventData&) override {}
  void onPointerExit(const PointerEventData&) override {}
};

}  // namespace engine
