#pragma once

namespace engine {

/// Implemented by components that take the pointer on their object's 2D collider: the
/// primary pointer (the primary touch on a phone, else the mouse) went down on it, and
/// that same pointer was released, wherever the release happens. A UI element in front
/// stops them only when its handlers take the press (the pointer is marked handled); one
/// that merely lies in front does not: check Input::isOverUi for the pointer where that
/// matters.
class ColliderPointerHandler {
 public:
  virtual ~ColliderPointerHandler() = default;
  virtual void onColliderPointerDown() = 0;
  virtual void onColliderPointerUp() = 0;
};

}  // namespace engine
