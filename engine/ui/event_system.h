#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;
class Engine;
class Input;
class SceneObject;

/// Delivers UI pointer events, a service owned by the engine. Each frame, in
/// FramePhase::PointerEvents, it lays the UI out and then, for every touch of the frame
/// (or the mouse when no touch drives it), hit-tests the pointer and sends enter, exit,
/// down, up, click and drag events to the handlers of ui_pointer_handler.h. Handler calls
/// are guarded: one that throws is logged and the others still run.
///
/// The UI reads each pointer first and leaves what it found in the frame's Input for the
/// readers after it (the colliders, the game's listeners): a pointer over an element that
/// takes pointer hits is marked over the UI; one whose press a handler took (a down, click
/// or drag handler, from the press to its release) is marked handled, and those readers
/// skip it. Main thread only.
class UiEventSystem {
 public:
  /// Moves (in pixels) past which a press becomes a drag.
  static constexpr float kDragThresholdPixels = 10;

  explicit UiEventSystem(Engine& engine) : engine_(engine) {}

  /// Every UI element with a hit-test target graphic under the screen point (pixels,
  /// origin bottom-left), the topmost first: later canvases before earlier ones, later
  /// siblings before earlier ones, children before parents. Inactive objects, disabled
  /// graphics, graphics with raycastTarget off and points outside a mask are skipped.
  std::vector<SceneObject*> hitTest(Vec2 screenPixels);
  bool isPointerOverUi(Vec2 screenPixels) { return !hitTest(screenPixels).empty(); }

  /// The pointer's state while it is tracked (a touch from Began to Ended, the mouse).
  const PointerEventData* pointer(std::int32_t pointerId) const;

  /// One frame of event delivery; the frame hook calls it.
  void processFrame();

 private:
  struct PointerInput {
    std::int32_t id;
    Vec2 position;
    bool wentDown;
    bool wentUp;
    bool held;
    bool leaves;  // the pointer is gone after this frame (a touch that lifted)
  };
  void process(Input& input, const PointerInput& in);
  /// True when a handler took the press.
  bool press(PointerEventData& data, SceneObject* top);
  void release(PointerEventData& data, SceneObject* top);
  void drag(PointerEventData& data);
  void hover(PointerEventData& data, SceneObject* top);

  /// The pointer's state, made fresh when it was not tracked.
  PointerEventData& track(std::int32_t id, bool& fresh);
  void forget(std::int32_t id);

  Engine& engine_;
  std::map<std::int32_t, PointerEventData> pointers_;
  // Buffers kept from frame to frame, so that taps allocate nothing once they have been
  // seen: a pointer's map node is taken back for the next pointer.
  std::vector<decltype(pointers_)::node_type> spareNodes_;
  std::vector<PointerInput> inputs_;
  std::vector<std::int32_t> gone_;
  std::vector<SceneObject*> hits_;
  std::vector<Canvas*> canvases_;  // this frame's, during processFrame
};

}  // namespace engine
