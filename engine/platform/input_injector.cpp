/*
 * Turns calls made in code into InputEvents on Input's queue, the same queue that window events go
 * through. Touch calls also store the finger's position, which a release or cancel given no
 * position reads back. Mouse calls carry their own position each time and store nothing. Whether a
 * finger is really down is not checked at this level.
 */
#include "engine/platform/input_injector.h"

#include "engine/platform/input.h"

namespace engine {

void InputInjector::press(Vec2 pixels, std::int32_t finger) {
  lastPositions_[finger] = pixels;
  input_.enqueue({InputEventKind::TouchDown, finger, pixels});
}

void InputInjector::move(Vec2 pixels, std::int32_t finger) {
  lastPositions_[finger] = pixels;
  input_.enqueue({InputEventKind::TouchMove, finger, pixels});
}

void InputInjector::release(Vec2 pixels, std::int32_t finger) {
  lastPositions_[finger] = pixels;
  input_.enqueue({InputEventKind::TouchUp, finger, pixels});
}

void InputInjector::release(std::int32_t finger) {
  release(lastPosition(finger), finger);
}

// Reads the stored position but does not change it, so lastPosition gives the same answer
// afterwards.
void InputInjector::cancel(std::int32_t finger) {
  input_.enqueue({InputEventKind::TouchCancel, finger, lastPosition(finger)});
}

void InputInjector::tap(Vec2 pixels, std::int32_t finger) {
  press(pixels, finger);
  release(pixels, finger);
}

Vec2 InputInjector::lastPosition(std::int32_t finger) const {
  auto it = lastPositions_.find(finger);
  return it == lastPositions_.end() ? Vec2{} : it->second;
}

void InputInjector::injectMouseMove(Vec2 pixels) {
  input_.enqueue({InputEventKind::MouseMove, 0, pixels});
}

void InputInjector::injectMouseDown(Vec2 pixels, int button) {
  input_.enqueue({InputEventKind::MouseDown, button, pixels});
}

void InputInjector::injectMouseUp(Vec2 pixels, int button) {
  input_.enqueue({InputEventKind::MouseUp, button, pixels});
}

void InputInjector::injectMouseClick(Vec2 pixels, int button) {
  injectMouseDown(pixels, button);
  injectMouseUp(pixels, button);
}

}  // namespace engine
