#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer_handler.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

template <class I>
bool hasHandler(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->isDoomed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  }
  return false;
}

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
  std::vector<Handle<Component>> targets;
  for (const auto& c : o->components()) {
    if (dynamic_cast<I*>(c.get())) targets.push_back(c->handle());
  }
  for (const Handle<Component>& h : targets) {
    Component* c = h.get();
    if (!c || c->isDoomed() || !c->isActiveAndEnabled()) continue;
    engine.runGuarded(*c, step, [&] { fn(*dynamic_cast<I*>(c)); });
  }
}

std::vector<SceneObject*> hitsAt(const std::vector<Canvas*>& canvases, Vec2 p) {
  std::vector<SceneObject*> drawOrder;
  UiWalk walk;
  walk.enterMask = [p](const RectTransform& mask) { return mask.containsScreenPoint(p); };
  walk.graphic = [&](UiGraphic& g) {
    if (!g.raycastTarget) return;
    const RectTransform* rt = g.rectTransform();
    if (!rt || !rt->containsScreenPoint(p)) return;
    SceneObject* o = &g.object();
    if (drawOrder.empty() || drawOrder.back() != o) drawOrder.push_back(o);
  };
  for (Canvas* c : canvases) walkUi(c->object(), walk);
  std::reverse(drawOrder.begin(), drawOrder.end());
  return drawOrder;
}

}  // namespace

std::vector<SceneObject*> UiEventSystem::hitTest(Vec2 screenPixels) {
  const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(engine_);
  updateUiLayout(canvases);
  return hitsAt(canvases, screenPixels);
}

const PointerEventData* UiEventSystem::pointer(std::int32_t pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void UiEventSystem::processFrame() {
  const Input* input = engine_.service<Input>();
  if (!input) return;
  std::vector<PointerInput> inputs;
  if (!input->touches().empty()) {
    for (const Touch& t : input->touches()) {
      const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      inputs.push_back({t.fingerId, t.position, t.phase == TouchPhase::Began, over, !over, over});
    }
  } else if (input->mouseIsPointer()) {
    inputs.push_back({-1, input->mousePosition(), input->mouseButtonDown(0),
                      input->mouseButtonUp(0), input->mouseButton(0), false});
  }
  // Pointers that are no longer reported leave: their press ends without a click.
  std::vector<std::int32_t> gone;
  for (const auto& [id, data] : pointers_) {
    const bool reported = std::any_of(inputs.begin(), inputs.end(),
                                      [id = id](const PointerInput& in) { return in.id == id; });
    if (!reported) gone.push_back(id);
  }
  for (std::int32_t id : gone) {
    PointerEventData& data = pointers_[id];
    data.eligibleForClick = false;
    release(data, nullptr);
    hover(data, nullptr);
    pointers_.erase(id);
  }
  if (inputs.empty()) return;
  canvases_ = rootCanvasesInDrawOrder(engine_);
  updateUiLayout(canvases_);
  for (const PointerInput& in : inputs) process(in);
  canvases_.clear();
}

void UiEventSystem::process(const PointerInput& in) {
  auto [it, fresh] = pointers_.try_emplace(in.id);
  PointerEventData& data = it->second;
  if (fresh) {
    data.pointerId = in.id;
    data.position = in.position;
  }
  data.delta = in.position - data.position;
  data.position = in.position;
  const std::vector<SceneObject*> hits = hitsAt(canvases_, in.position);
  SceneObject* top = hits.empty() ? nullptr : hits.front();
  hover(data, top);
  if (in.wentDown) press(data, top);
  if (in.wentUp) {
    release(data, top);
  } else if (in.held) {
    drag(data);
  }
  if (in.leaves) {
    hover(data, nullptr);
    pointers_.erase(in.id);
  }
}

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

void UiEventSystem::press(PointerEventData& data, SceneObject* top) {
  data.eligibleForClick = true;
  data.pressPosition = data.position;
  data.delta = {};
  data.rawPointerPress = top;
  data.dragging = false;
  SceneObject* target = findHandler<UiPointerDownHandler>(top);
  if (target) {
    deliver<UiPointerDownHandler>(engine_, target, "onPointerDown",
                                  [&](UiPointerDownHandler& h) { h.onPointerDown(data); });
  } else {
    target = findHandler<UiPointerClickHandler>(top);
  }
  data.pointerPress = target;
  data.pointerDrag = findHandler<UiDragHandler>(top);
}

void UiEventSystem::drag(PointerEventData& data) {
  SceneObject* d = data.pointerDrag.get();
  if (!d) return;
  bool began = false;
  if (!data.dragging) {
    const Vec2 moved = data.position - data.pressPosition;
    if (moved.sqrLength() < kDragThresholdPixels * kDragThresholdPixels) return;
    data.dragging = true;
    began = true;
    deliver<UiDragHandler>(engine_, d, "onBeginDrag",
                           [&](UiDragHandler& h) { h.onBeginDrag(data); });
    // The drag takes the press over: the pressed element is let go and gets no click.
    SceneObject* pressed = data.pointerPress.get();
    if (pressed != d) {
      deliver<UiPointerUpHandler>(engine_, pressed, "onPointerUp",
                                  [&](UiPointerUpHandler& h) { h.onPointerUp(data); });
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  if (began || !(data.delta == Vec2{})) {
    deliver<UiDragHandler>(engine_, d, "onDrag", [&](UiDragHandler& h) { h.onDrag(data); });
  }
}

void UiEventSystem::release(PointerEventData& data, SceneObject* top) {
  SceneObject* pressed = data.pointerPress.get();
  deliver<UiPointerUpHandler>(engine_, pressed, "onPointerUp",
                              [&](UiPointerUpHandler& h) { h.onPointerUp(data); });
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
