#pragma once

#include "engine/core/handle.h"

namespace engine {

class Engine;
class SceneObject;

/// Sends ColliderPointerHandler events, a service owned by the engine. In
/// FramePhase::PointerEvents, after the UI: when the primary pointer goes down, the point
/// under it in the main camera's world is queried in the physics world and the collider's
/// object gets the down; when that pointer is released, the same object gets the up.
/// A press the UI marked handled is skipped (neither down nor up), unless the collider
/// sits on the very UI element that took it: that element is pressed both ways.
/// Without a main camera or a physics world nothing is sent.
class ColliderPointerEvents {
 public:
  explicit ColliderPointerEvents(Engine& engine) : engine_(engine) {}

  /// One frame of event delivery; the frame hook calls it.
  void processFrame();
  /// The object that took the current press, if any.
  SceneObject* pressedObject() const { return pressed_.get(); }

 private:
  Engine& engine_;
  Handle<SceneObject> pressed_;
};

}  // namespace engine
