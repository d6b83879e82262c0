/*
 * Tells whether the UI claims a pointer, by hover or handled press.
 */
#include "game/input/dispatch/ui_under_point.h"

#include "engine/platform/input.h"

namespace game {

bool isUiUnderPointer(const engine::Input& input, std::int32_t pointerId) {
  return input.isOverUi(pointerId) || input.isHandled(pointerId);
}

}  // namespace game
