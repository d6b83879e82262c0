/*
 * Turns the primary pointer's press and release into calls on the handler components of one
 * object, found by a point query in the physics world. The object hit on the down is kept in
 * pressed_, and the up goes to it without a second query. The handled mark and the press data of
 * UiEventSystem decide whether a press counts, so the UI has to process its pointers earlier in
 * the same frame.
 */
#include "engine/ui/collider_pointer_events.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/ui/collider_pointer_handler.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

/// True when the UI's handlers took the pointer's press on o itself.
bool uiPressedOn(Engine& engine, std::int32_t pointerId, const SceneObject& o) {
  const UiEventSystem* events = engine.service<UiEventSystem>();
  const PointerEventData* data = events ? events->pointer(pointerId) : nullptr;
  return data && (data->pointerPress.get() == &o || data->pointerDrag.get() == &o);
}

template <class Fn>
void deliver(Engine& engine, SceneObject& o, const char* step, Fn&& fn) {
  // Handles are collected before the first call, because a handler may add or remove components
  // while the list is walked.
  std::vector<Handle<Component>> targets;
  for (const auto& c : o.components()) {
    if (dynamic_cast<ColliderPointerHandler*>(c.get())) targets.push_back(c->handle());
  }
  for (const Handle<Component>& h : targets) {
    Component* c = h.get();
    // An earlier handler in this round may have removed or disabled this one.
    if (!c || c->isDoomed() || !c->isActiveAndEnabled()) continue;
    engine.runGuarded(*c, step, [&] { fn(*dynamic_cast<ColliderPointerHandler*>(c)); });
  }
}

}  // namespace

void ColliderPointerEvents::processFrame() {
  const Input* input = engine_.service<Input>();
  if (!input) return;
  const PrimaryPointer p = input->primaryPointer();
  const bool handled = input->isHandled(p.id);
  if (p.wentDown) {
    // Forgets the earlier target even if this press hits nothing, so that the next release cannot
    // reach it.
    pressed_.reset();
    const RenderService* render = engine_.service<RenderService>();
    const PhysicsWorld* physics = engine_.service<PhysicsWorld>();
    const Camera* camera = render ? render->mainCamera() : nullptr;
    if (camera && physics) {
      const Vec3 world = camera->screenToWorldPoint({p.position.x, p.position.y, 0});
      if (auto hit = physics->pointQuery({world.x, world.y});
          hit && hit->object && (!handled || uiPressedOn(engine_, p.id, *hit->object))) {
        pressed_ = hit->object;
        deliver(engine_, *hit->object, "onColliderPointerDown",
                [](ColliderPointerHandler& h) { h.onColliderPointerDown(); });
      }
    }
  }
  // Not an else: a tap that goes down and up within one frame gets both calls.
  if (p.wentUp) {
    Handle<SceneObject> target = pressed_;
    pressed_.reset();
    if (SceneObject* o = target.get()) {
      deliver(engine_, *o, "onColliderPointerUp",
              [](ColliderPointerHandler& h) { h.onColliderPointerUp(); });
    }
  }
}

}  // namespace engine
