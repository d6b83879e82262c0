/*
 * Reads the platform's touches and mouse, turns them into world points and hands them to each
 * dispatcher that asks. dispatch begins with readFrame, which returns at once if this frame was
 * already read, so later dispatchers get the same stored points. Real touches go out before the
 * mouse, and a touch's channels run before its afterTouch step. The UI queries bypass the stored
 * frame and read the marks from the input service.
 */
#include "game/input/dispatch/touch_route.h"

#include "engine/core/engine.h"
#include "engine/core/math/math_utils.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "game/helpers/shared_service.h"
#include "game/input/dispatch/ui_under_point.h"

namespace game {

TouchRoute& TouchRoute::of(engine::Engine& engine) {
  return sharedService<TouchRoute>(engine);
}

void TouchRoute::readFrame(engine::Engine& engine) {
  const std::uint64_t frame = engine.time().frameCount();
  // frameRead_ starts at the largest 64-bit value, so frame 0 still counts as unread.
  if (frame == frameRead_) return;
  // Recorded before the services are looked up: a frame without input or camera stays unreadable
  // for every dispatcher, and the cleared lists keep the previous frame's touches from being sent
  // again.
  frameRead_ = frame;
  touches_.clear();
  mouse_ = {};
  auto* input = engine.service<engine::Input>();
  auto* render = engine.service<engine::RenderService>();
  engine::Camera* camera = render ? render->mainCamera() : nullptr;
  readable_ = input && camera;
  if (!readable_) return;
  for (const engine::Touch& t : input->touches()) {
    const engine::Vec3 world = camera->screenToWorldPoint(engine::Vec3(t.position, 0));
    touches_.push_back({t.fingerId, t.phase, world.xy()});
  }
  if (!input->isDesktop()) return;
  mouse_.desktop = true;
  mouse_.down = input->mouseButtonDown(0);
  mouse_.held = input->mouseButton(0);
  mouse_.up = input->mouseButtonUp(0);
  mouse_.screenPixels = input->mousePosition();
  mouse_.world = camera->screenToWorldPoint(engine::Vec3(mouse_.screenPixels, 0));
}

void TouchRoute::handle(engine::Engine& engine, const Dispatcher& dispatcher, int fingerId,
                        engine::Vec2 position, engine::TouchPhase phase) {
  dispatcher.channels.handleTouch(engine.log(), fingerId, position, phase);
  if (dispatcher.afterTouch) dispatcher.afterTouch(fingerId, position, phase);
}

void TouchRoute::dispatch(engine::Engine& engine, const Dispatcher& dispatcher) {
  readFrame(engine);
  if (!readable_) return;
  // The read stays as it is for the rest of the frame, whatever the listeners do.
  for (const RoutedTouch& t : touches_) {
    // Asked just before each touch goes out, so what a listener did during an earlier touch can
    // still change the answer for a later one.
    if (dispatcher.accept && !dispatcher.accept(t.fingerId)) continue;
    dispatcher.channels.handleTouch(engine.log(), t.fingerId, t.world, t.phase);
    if (dispatcher.afterTouch) dispatcher.afterTouch(t.fingerId, t.world, t.phase);
  }
  dispatchMouse(engine, dispatcher);
}

void TouchRoute::dispatchMouse(engine::Engine& engine, const Dispatcher& dispatcher) {
  const Mouse mouse = mouse_;
  if (!mouse.desktop) return;
  // The three checks are independent, so one frame can send several phases. With down and held
  // both set at (2, 3) and a last position of (0, 0), the dispatcher gets Began and then Moved; if
  // the mouse then rests there, the next frame gives Stationary.
  if (mouse.down)
    handle(engine, dispatcher, kEditorMouseFingerId, mouse.world.xy(), engine::TouchPhase::Began);
  if (mouse.held) {
    engine::Vec3& last = dispatcher.lastTouchPosition;
    // The last position belongs to the dispatcher and is written here only while the button is
    // held, so it outlives a release: a new press at the same point starts with Stationary, not
    // Moved.
    if (!engine::approximatelyEqual(mouse.world, last)) {
      last = mouse.world;
      handle(engine, dispatcher, kEditorMouseFingerId, mouse.world.xy(), engine::TouchPhase::Moved);
    } else {
      handle(engine, dispatcher, kEditorMouseFingerId, last.xy(), engine::TouchPhase::Stationary);
    }
  }
  if (mouse.up)
    handle(engine, dispatcher, kEditorMouseFingerId, mouse.world.xy(), engine::TouchPhase::Ended);
}

namespace {
/// The id the UI event system gave the finger: its own while the platform reports it, else
/// the mouse's (the desktop mouse's finger 10).
std::int32_t uiPointerOf(const engine::Input& input, int fingerId) {
  return input.touchOf(fingerId) ? fingerId : engine::kMousePointerId;
}
}  // namespace

// The UI read the frame first and marked what it had; nothing is hit-tested again here.
bool TouchRoute::underUi(engine::Engine& engine, int fingerId) const {
  const auto* input = engine.service<engine::Input>();
  return input && isUiUnderPointer(*input, uiPointerOf(*input, fingerId));
}

bool TouchRoute::takenByUi(engine::Engine& engine, int fingerId) const {
  const auto* input = engine.service<engine::Input>();
  return input && input->isHandled(uiPointerOf(*input, fingerId));
}

}  // namespace game
