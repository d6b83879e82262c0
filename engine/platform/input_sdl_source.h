#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/platform/input_event.h"

namespace engine {

/// Turns SDL window events into input events: the mouse (events SDL made up from touches
/// are dropped, the touches themselves count) and touch fingers, whose 64-bit SDL ids
/// become small reusable finger ids as phones report them. Positions become screen pixels
/// with the origin at the bottom-left.
class SdlInputSource {
 public:
  /// Appends the events `event` stands for. windowSize is the window in SDL's mouse
  /// coordinates, screenSize the drawable in pixels (they differ on high-density screens).
  void translate(const SDL_Event& event, Vec2 windowSize, Vec2 screenSize,
                 std::vector<InputEvent>& out);

 private:
  std::int32_t fingerFor(SDL_FingerID id, bool create);
  std::map<SDL_FingerID, std::int32_t> fingers_;
};

}  // namespace engine
