/*
 * Turns one frame of platform input into touch dispatches in world space. run converts each screen
 * point with the main camera and passes it to handle, which calls the phase channels before
 * afterTouch. The last mouse point is held by reference, so it outlives a TouchPoll built for a
 * single frame.
 */
#include "game/input/dispatch/touch_poll.h"

#include "engine/core/engine.h"
#include "engine/core/math/math_utils.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"

namespace game {

void TouchPoll::handle(int fingerId, engine::Vec2 position, engine::TouchPhase phase) {
  channels.handleTouch(engine.log(), fingerId, position, phase);
  if (afterTouch) afterTouch(fingerId, position, phase);
}

void TouchPoll::run() {
  auto* input = engine.service<engine::Input>();
  auto* render = engine.service<engine::RenderService>();
  engine::Camera* camera = render ? render->mainCamera() : nullptr;
  if (!input || !camera) return;

  for (const engine::Touch& t : input->touches()) {
    if (accept && !accept(t.fingerId)) continue;
    const engine::Vec3 world = camera->screenToWorldPoint(engine::Vec3(t.position, 0));
    handle(t.fingerId, world.xy(), t.phase);
  }

  if (!input->isDesktop()) return;
  const engine::Vec3 mouse = camera->screenToWorldPoint(engine::Vec3(input->mousePosition(), 0));
  if (input->mouseButtonDown(0))
    handle(kEditorMouseFingerId, mouse.xy(), engine::TouchPhase::Began);
  if (input->mouseButton(0)) {
    // The comparison is in world units, so a camera moving under a still mouse also gives Moved.
    // Began does not store its point: if the last held point was (0, 0), a press at (3, 1) gives
    // Began and then Moved on its first held poll.
    if (!engine::approximatelyEqual(mouse, lastTouchPosition)) {
      lastTouchPosition = mouse;
      handle(kEditorMouseFingerId, mouse.xy(), engine::TouchPhase::Moved);
    } else {
      handle(kEditorMouseFingerId, lastTouchPosition.xy(), engine::TouchPhase::Stationary);
    }
  }
  if (input->mouseButtonUp(0)) handle(kEditorMouseFingerId, mouse.xy(), engine::TouchPhase::Ended);
}

}  // namespace game
