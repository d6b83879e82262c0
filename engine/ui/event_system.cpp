/*
 * Turns the frame's touches, or the mouse, into enter, exit, down, up, click and drag calls on UI
 * components. processFrame() collects the pointers, ends those no longer reported, lays the UI out
 * once and then runs process() for each: hit test, hover, press, and release or drag. What a
 * pointer entered, pressed and drags lives in pointers_ from frame to frame, while the other
 * vectors are scratch space. Handlers are searched from the topmost hit object up through its
 * parents, so a child without a handler passes the event to an ancestor.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer_handler.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// Doomed or disabled handlers do not count, so findHandler() goes on to the parent when an object
// has no others.
template <class I>
bool hasHandler(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->isDoomed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  }
  return false;
}

// The nearest object, from itself upwards, with a live handler of kind I; null when there is none
// or when from is null.
template <class I>
SceneObject* findHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent()) {
    if (hasHandler<I>(*o)) return o;
  }
  return nullptr;
}

/// Calls fn on every active, enabled component of o implementing I.
template <class I, class Fn>
void deliver(Engine& engine, SceneObject* o, const char* step, Fn&& fn) {
  if (!o) return;
  // Handles first, since a handler may add or remove components. An object rarely has more
  // than a few handlers of one kind: those stay off the heap.
  constexpr std::size_t kInline = 8;
  std::array<Handle<Component>, kInline> first;
  std::vector<Handle<Component>> more;
  std::size_t count = 0;
  for (const auto& c : o->components()) {
    if (!dynamic_cast<I*>(c.get())) continue;
    if (count < kInline) {
      first[count] = c->handle();
    } else {
      more.push_back(c->handle());
    }
    ++count;
  }
  // Each handle is checked again right before its call, since an earlier handler may have
  // destroyed or disabled the component.
  const auto call = [&](const Handle<Component>& h) {
    Component* c = h.get();
    if (!c || c->isDoomed() || !c->isActiveAndEnabled()) return;
    engine.runGuarded(*c, step, [&] { fn(*dynamic_cast<I*>(c)); });
  };
  for (std::size_t i = 0; i < std::min(count, kInline); ++i) call(first[i]);
  for (const Handle<Component>& h : more) call(h);
}

/// The objects with a hit-test target under p, the topmost first, into out.
void hitsAt(const std::vector<Canvas*>& canvases, Vec2 p, std::vector<SceneObject*>& out) {
  out.clear();
  struct Probe {
    Vec2 point;
    std::vector<SceneObject*>* drawOrder;
  } probe{p, &out};
  UiWalk walk;
  walk.enterMask = [p](const RectTransform& mask) { return mask.containsScreenPoint(p); };
  // Holding one pointer keeps the callback within std::function's own storage.
  walk.graphic = [probe = &probe](UiGraphic& g) {
    if (!g.raycastTarget) return;
    const RectTransform* rt = g.rectTransform();
    if (!rt || !rt->containsScreenPoint(probe->point)) return;
    SceneObject* o = &g.object();
    std::vector<SceneObject*>& drawOrder = *probe->drawOrder;
    // An object with several graphics drawn in a row is listed once.
    if (drawOrder.empty() || drawOrder.back() != o) drawOrder.push_back(o);
  };
  for (Canvas* c : canvases) walkUi(c->object(), walk);
  // The walk follows the draw order, where the last drawn lies on top. Drawn as shade, button,
  // label, the result reads label, button, shade.
  std::reverse(out.begin(), out.end());
}

}  // namespace

// Works on its own vectors rather than canvases_ and hits_, so a handler may call it in the middle
// of processFrame() without disturbing the pointers still to come.
std::vector<SceneObject*> UiEventSystem::hitTest(Vec2 screenPixels) {
  const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(engine_);
  updateUiLayout(canvases);
  std::vector<SceneObject*> hits;
  hitsAt(canvases, screenPixels, hits);
  return hits;
}

// The returned reference stays valid while other pointers come and go, as map nodes do not move;
// it must not be used after forget() for the same id.
PointerEventData& UiEventSystem::track(std::int32_t id, bool& fresh) {
  auto it = pointers_.find(id);
  fresh = it == pointers_.end();
  if (!fresh) return it->second;
  if (spareNodes_.empty()) return pointers_.try_emplace(id).first->second;
  auto node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  // A node outside the map may have its key changed, which lets an old node serve a new pointer
  // without an allocation.
  node.key() = id;
  node.mapped() = PointerEventData{};
  return pointers_.insert(std::move(node)).position->second;
}

void UiEventSystem::forget(std::int32_t id) {
  auto node = pointers_.extract(id);
  if (!node) return;
  node.mapped() = PointerEventData{};  // lets go of the objects it refers to
  spareNodes_.push_back(std::move(node));
}

const PointerEventData* UiEventSystem::pointer(std::int32_t pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void UiEventSystem::processFrame() {
  Input* input = engine_.service<Input>();
  if (!input) return;
  std::vector<PointerInput>& inputs = inputs_;
  inputs.clear();
  // Touches take precedence: the mouse is not read in a frame that has any.
  if (!input->touches().empty()) {
    for (const Touch& t : input->touches()) {
      const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      inputs.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, over, !over, over});
    }
  } else if (input->mouseIsPointer()) {
    // The mouse does not leave when its button goes up, so its hover state carries on between
    // clicks.
    inputs.push_back({kMousePointerId, input->mousePosition(), input->mouseButtonDown(0),
                      input->mouseButtonUp(0), input->mouseButton(0), false});
  }
  // Pointers that are no longer reported leave: their press ends without a click.
  gone_.clear();
  // The ids are gathered first because forget() removes entries from the map being walked.
  for (const auto& [id, data] : pointers_) {
    const bool reported = std::any_of(inputs.begin(), inputs.end(),
                                      [id = id](const PointerInput& in) { return in.id == id; });
    if (!reported) gone_.push_back(id);
  }
  for (std::int32_t id : gone_) {
    bool fresh = false;
    PointerEventData& data = track(id, fresh);
    data.eligibleForClick = false;
    release(data, nullptr);
    hover(data, nullptr);
    forget(id);
  }
  // Comes after the departed pointers are ended, which has to happen even when no pointer is left.
  // A frame without pointers skips the layout.
  if (inputs.empty()) return;
  rootCanvasesInDrawOrder(engine_, canvases_);
  updateUiLayout(canvases_);
  for (const PointerInput& in : inputs) process(*input, in);
  canvases_.clear();
}

void UiEventSystem::process(Input& input, const PointerInput& in) {
  bool fresh = false;
  PointerEventData& data = track(in.id, fresh);
  // Starting from the current position makes the first delta zero instead of a jump from the
  // origin.
  if (fresh) {
    data.pointerId = in.id;
    data.position = in.position;
  }
  data.delta = in.position - data.position;
  data.position = in.position;
  hitsAt(canvases_, in.position, hits_);
  SceneObject* top = hits_.empty() ? nullptr : hits_.front();
  if (top) input.setOverUi(in.id);
  hover(data, top);
  // A press a handler took stays the UI's until its release, wherever the pointer goes,
  // even when the handler closes the element it landed on.
  bool taken = data.pointerPress || data.pointerDrag;
  if (in.wentDown) taken = press(data, top);
  // Marked before release() clears the press, so the frame of the release still counts as handled
  // for later readers.
  if (taken) input.setHandled(in.id);
  if (in.wentUp) {
    release(data, top);
  } else if (in.held) {
    drag(data);
  }
  if (in.leaves) {
    // A lifted touch hovers over nothing: the exits are sent while its state still exists, then it
    // is dropped.
    hover(data, nullptr);
    forget(in.id);
  }
}

// Sends exits and enters only below the nearest common ancestor of the old and new object. Moving
// from a label in button A to button B, both in one panel, exits the label and A, enters B, and
// sends the panel nothing. With top null there is no common ancestor, so the exits run up to the
// root.
void UiEventSystem::hover(PointerEventData& data, SceneObject* top) {
  SceneObject* old = data.pointerEnter.get();
  if (old == top) return;
  SceneObject* common = nullptr;
  for (SceneObject* a = old; a && top; a = a->parent()) {
    if (top == a || top->isDescendantOf(*a)) {
      common = a;
      break;
    }
  }
  for (SceneObject* o = old; o && o != common; o = o->parent()) {
    deliver<UiPointerExitHandler>(engine_, o, "onPointerExit",
                                  [&](UiPointerExitHandler& h) { h.onPointerExit(data); });
  }
  data.pointerEnter = top;
  for (SceneObject* o = top; o && o != common; o = o->parent()) {
    deliver<UiPointerEnterHandler>(engine_, o, "onPointerEnter",
                                   [&](UiPointerEnterHandler& h) { h.onPointerEnter(data); });
  }
}

bool UiEventSystem::press(PointerEventData& data, SceneObject* top) {
  data.eligibleForClick = true;
  data.pressPosition = data.position;
  // A press starts without movement, whatever distance the pointer covered to get here.
  data.delta = {};
  data.rawPointerPress = top;
  data.dragging = false;
  SceneObject* target = findHandler<UiPointerDownHandler>(top);
  if (target) {
    deliver<UiPointerDownHandler>(engine_, target, "onPointerDown",
                                  [&](UiPointerDownHandler& h) { h.onPointerDown(data); });
  } else {
    // Without a down handler the click handler becomes the pressed object, so that release() has
    // something to match the click against.
    target = findHandler<UiPointerClickHandler>(top);
  }
  data.pointerPress = target;
  // Searched separately from the press target: a button inside a draggable panel gets the press
  // while the panel is noted for the drag. Either one is enough to take the press.
  SceneObject* drags = findHandler<UiDragHandler>(top);
  data.pointerDrag = drags;
  return target || drags;
}

void UiEventSystem::drag(PointerEventData& data) {
  SceneObject* d = data.pointerDrag.get();
  if (!d) return;
  bool began = false;
  if (!data.dragging) {
    const Vec2 moved = data.position - data.pressPosition;
    // Compares squares to avoid a root. With the threshold of 10, a move of (6, 8) gives 100 and
    // starts the drag, while (6, 7) gives 85 and does not.
    if (moved.sqrLength() < kDragThresholdPixels * kDragThresholdPixels) return;
    data.dragging = true;
    began = true;
    deliver<UiDragHandler>(engine_, d, "onBeginDrag",
                           [&](UiDragHandler& h) { h.onBeginDrag(data); });
    // The drag takes the press over: the pressed element is let go and gets no click.
    SceneObject* pressed = data.pointerPress.get();
    // When one object takes both the press and the drag it keeps the press, and its up comes with
    // the release.
    if (pressed != d) {
      deliver<UiPointerUpHandler>(engine_, pressed, "onPointerUp",
                                  [&](UiPointerUpHandler& h) { h.onPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  // The frame that begins the drag sends onDrag as well; after that, only frames in which the
  // pointer moved do.
  if (began || !(data.delta == Vec2{})) {
    deliver<UiDragHandler>(engine_, d, "onDrag", [&](UiDragHandler& h) { h.onDrag(data); });
  }
}

// Sends up, then click, then end of drag, and clears the press only afterwards, so the handlers
// can still read it from data.
void UiEventSystem::release(PointerEventData& data, SceneObject* top) {
  SceneObject* pressed = data.pointerPress.get();
  deliver<UiPointerUpHandler>(engine_, pressed, "onPointerUp",
                              [&](UiPointerUpHandler& h) { h.onPointerUp(data); });
  // The click needs the release to resolve to the pressed object. Pressing a button's label and
  // letting go on its image still clicks, as both lead up to the button; letting go elsewhere, or
  // with top null, does not.
  if (pressed && data.eligibleForClick && pressed == findHandler<UiPointerClickHandler>(top)) {
    deliver<UiPointerClickHandler>(engine_, pressed, "onPointerClick",
                                   [&](UiPointerClickHandler& h) { h.onPointerClick(data); });
  }
  if (data.dragging) {
    deliver<UiDragHandler>(engine_, data.pointerDrag.get(), "onEndDrag",
                           [&](UiDragHandler& h) { h.onEndDrag(data); });
  }
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  data.eligibleForClick = false;
}

}  // namespace engine
