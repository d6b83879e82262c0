#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/ui/collider_pointer_handler.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Something that pops when a finger goes down on its 2D collider: the sound's clip plays
/// as a one-shot (over the pops before it), a clone of `effect` bursts where it was, it
/// swells to `popScale` over `popSeconds` and is gone; `onPopped` fires at the press. It pops
/// once: later presses during the swell are ignored. `category` tells the listeners what
/// popped (a colour).
class PopOnTap : public engine::Component, public engine::ColliderPointerHandler {
 public:
  int category = 0;
  /// A shared source in the scene, so the sound outlives the popped object; its clip is
  /// the pop.
  engine::Handle<engine::AudioSource> sound;
  /// An inactive effect (particles that remove themselves), cloned at the pop.
  engine::Handle<engine::SceneObject> effect;
  float popScale = 1.4f;
  float popSeconds = 0.12f;
  engine::SceneEvent onPopped;

  void pop();
  bool popped() const { return popped_; }

  void onColliderPointerDown() override { pop(); }
  void onColliderPointerUp() override {}

  static void registerType(engine::TypeRegistry& types);

 private:
  bool popped_ = false;
};

}  // namespace game
