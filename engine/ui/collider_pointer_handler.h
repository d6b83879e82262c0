#pragma once

namespace engine {

/// Implemented by components that take the pointer on their object's 2D collider: the
/// primary pointer (the primary touch on a phone, else the mouse) went down on it, and
/// that same pointer was released, wherever the release happens. UI elements in front do
/// not stop these events; check UiEventSystem::isPointerOverUi where that matters.
class ColliderPointerHandler {
 public:
  virtual ~ColliderPointerHandler() = default;
  virtual void onColliderPointerDown() = 0;
  virtual void onColliderPointerUp() = 0;
};

}  // namespace engine
