#include "engine/platform/input.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"

namespace engine {

namespace {

bool isMouseEvent(InputEventKind k) {
  return k == InputEventKind::MouseDown || k == InputEventKind::MouseMove ||
         k == InputEventKind::MouseUp;
}

bool isOver(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

bool validButton(int button) {
  return button >= 0 && button < Input::kMouseButtons;
}

}  // namespace

Input::Input(Engine& engine, InputDesc desc) : engine_(engine), desc_(desc) {
  // Room for a hand's fingers, so that the first taps allocate nothing either.
  constexpr std::size_t kFingers = 10;
  settledFingers_.reserve(kFingers);
  fingers_.reserve(kFingers);
  touches_.reserve(kFingers);
  marks_.reserve(kFingers + 1);  // and the mouse
}

std::optional<Touch> Input::touchOf(std::int32_t fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return t;
  }
  return std::nullopt;
}

bool Input::mouseButtonDown(int button) const {
  return validButton(button) && down_[button];
}
bool Input::mouseButton(int button) const {
  return validButton(button) && held_[button];
}
bool Input::mouseButtonUp(int button) const {
  return validButton(button) && up_[button];
}

Vec2 Input::guiMousePosition() const {
  const float height = static_cast<float>(engine_.screen().height());
  return {mousePosition_.x, height - mousePosition_.y};
}

bool Input::mouseIsPointer() const {
  return desc_.desktop || (mouseSourceSeen_ && !primaryDrivesMouse_);
}

PrimaryPointer Input::primaryPointer() const {
  if (primaryFinger_) {
    if (auto t = touchOf(*primaryFinger_)) {
      return {.id = t->fingerId,
              .position = t->position,
              .wentDown = t->phase == TouchPhase::Began,
              .held = !isOver(t->phase),
              .wentUp = isOver(t->phase)};
    }
  }
  return {.id = kMousePointerId,
          .position = mousePosition_,
          .wentDown = down_[0],
          .held = held_[0],
          .wentUp = up_[0]};
}

Input::PointerMarks& Input::marksOf(std::int32_t pointerId) {
  for (PointerMarks& m : marks_) {
    if (m.id == pointerId) return m;
  }
  return marks_.emplace_back(PointerMarks{.id = pointerId});
}

const Input::PointerMarks* Input::findMarks(std::int32_t pointerId) const {
  for (const PointerMarks& m : marks_) {
    if (m.id == pointerId) return &m;
  }
  return nullptr;
}

void Input::setOverUi(std::int32_t pointerId) {
  marksOf(pointerId).overUi = true;
}

bool Input::isOverUi(std::int32_t pointerId) const {
  const PointerMarks* m = findMarks(pointerId);
  return m && m->overUi;
}

void Input::setHandled(std::int32_t pointerId) {
  marksOf(pointerId).handled = true;
}

bool Input::isHandled(std::int32_t pointerId) const {
  const PointerMarks* m = findMarks(pointerId);
  return m && m->handled;
}

Input::Finger* Input::findFinger(std::int32_t id) {
  for (Finger& f : fingers_) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

bool Input::applyTouch(const InputEvent& e) {
  Finger* f = findFinger(e.id);
  switch (e.kind) {
    case InputEventKind::TouchDown:
      if (f) {
        engine_.log().warning("input: finger " + std::to_string(e.id) +
                              " went down while it was already down; the press is ignored "
                              "(release the finger first)");
        return false;
      }
      fingers_.push_back({.id = e.id,
                          .phase = TouchPhase::Began,
                          .position = e.position,
                          .previous = e.position,
                          .order = nextOrder_++});
      touchSeen_ = true;
      return true;
    case InputEventKind::TouchMove:
      if (f) f->position = e.position;
      return false;
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel:
      if (!f) return false;
      f->position = e.position;
      f->phase = e.kind == InputEventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return false;
  }
}

bool Input::applyMouse(const InputEvent& e) {
  mouseSourceSeen_ = true;
  mouseEventThisFrame_ = true;
  sourceMousePosition_ = e.position;
  if (e.kind == InputEventKind::MouseMove || !validButton(e.id)) return false;
  const auto b = static_cast<std::size_t>(e.id);
  if (e.kind == InputEventKind::MouseDown) {
    if (sourceHeld_[b]) return false;
    sourceHeld_[b] = true;
    sourceDown_[b] = true;
    return true;
  }
  if (!sourceHeld_[b]) return false;
  sourceHeld_[b] = false;
  sourceUp_[b] = true;
  return true;
}

void Input::beginFrame() {
  std::erase_if(fingers_, [](const Finger& f) { return isOver(f.phase); });
  for (Finger& f : fingers_) {
    f.previous = f.position;
    f.phase = TouchPhase::Stationary;
  }
  sourceDown_.fill(false);
  sourceUp_.fill(false);
  mouseEventThisFrame_ = false;
  marks_.clear();

  // Events apply in the order they came. Once a finger (or the mouse) has changed phase
  // this frame, the frame's share ends at its next event: that event and all after it
  // wait for the next frame, so no phase is skipped and the queue is never rescanned.
  settledFingers_.clear();
  bool mouseSettled = false;
  while (!queue_.empty()) {
    const InputEvent& e = queue_.front();
    const bool mouse = isMouseEvent(e.kind);
    const bool settled = mouse ? mouseSettled
                               : std::find(settledFingers_.begin(), settledFingers_.end(), e.id) !=
                                     settledFingers_.end();
    if (settled) break;
    if (mouse) {
      mouseSettled = applyMouse(e);
    } else if (applyTouch(e)) {
      settledFingers_.push_back(e.id);
    }
    queue_.pop_front();
  }

  touches_.clear();
  for (Finger& f : fingers_) {
    if (f.phase == TouchPhase::Stationary && !(f.position == f.previous)) {
      f.phase = TouchPhase::Moved;
    }
    touches_.push_back({.fingerId = f.id,
                        .phase = f.phase,
                        .position = f.position,
                        .deltaPosition = f.position - f.previous});
  }
  updateMouseFromPrimary();
}

void Input::updateMouseFromPrimary() {
  if (primaryFinger_ && !touchOf(*primaryFinger_)) primaryFinger_.reset();
  if (!primaryFinger_) {
    for (const Touch& t : touches_) {
      if (t.phase == TouchPhase::Began) {
        primaryFinger_ = t.fingerId;
        break;
      }
    }
  }
  primaryDrivesMouse_ = !desc_.desktop && primaryFinger_.has_value();
  if (primaryDrivesMouse_) {
    const Touch t = *touchOf(*primaryFinger_);
    mousePosition_ = t.position;
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    down_[0] = t.phase == TouchPhase::Began;
    held_[0] = !isOver(t.phase);
    up_[0] = isOver(t.phase);
    return;
  }
  // The mouse stays where the last touch left it until the mouse itself moves.
  if (mouseEventThisFrame_) mousePosition_ = sourceMousePosition_;
  held_ = sourceHeld_;
  down_ = sourceDown_;
  up_ = sourceUp_;
}

}  // namespace engine
