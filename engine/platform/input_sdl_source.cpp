/*
 * Translates each SDL event into at most one InputEvent, in screen pixels with y flipped. The
 * state kept between calls is the map of finger ids: a finger down adds an entry, motion reads it
 * and up removes it, so events must be passed in the order SDL sent them. Mouse events made from
 * touches and touches made from the mouse are both dropped, so one gesture does not count twice.
 */
#include "engine/platform/input_sdl_source.h"

#include <SDL_touch.h>

namespace engine {

namespace {

// Other buttons give -1, and translate drops their events.
int buttonOf(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// With create false an unknown finger gives -1, so a motion or up without its down is ignored.
std::int32_t SdlInputSource::fingerFor(SDL_FingerID id, bool create) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest id no finger holds, as phones number their touches.
  std::int32_t candidate = 0;
  // The map is sorted by SDL id, not by ours, so the scan starts over after each match. With 0 and
  // 2 held, 0 is taken and 1 is returned.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [sdl, ours] : fingers_) {
      if (ours == candidate) {
        taken = true;
        ++candidate;
        break;
      }
    }
  }
  fingers_[id] = candidate;
  return candidate;
}

void SdlInputSource::translate(const SDL_Event& event, Vec2 windowSize, Vec2 screenSize,
                               std::vector<InputEvent>& out) {
  // A window 800 wide with 1600 pixels gives a scale of 2, so mouse x 100 becomes 200.
  const float sx = windowSize.x > 0 ? screenSize.x / windowSize.x : 1.0f;
  const float sy = windowSize.y > 0 ? screenSize.y / windowSize.y : 1.0f;
  const auto mousePixels = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * sx, screenSize.y - static_cast<float>(y) * sy};
  };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back({InputEventKind::MouseMove, 0, mousePixels(event.motion.x, event.motion.y)});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = buttonOf(event.button.button);
      if (button < 0) return;
      out.push_back(
          {event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp,
           button, mousePixels(event.button.x, event.button.y)});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // SDL gives touch positions as fractions from 0 to 1, so the window size is not needed.
      const Vec2 pixels{event.tfinger.x * screenSize.x, (1.0f - event.tfinger.y) * screenSize.y};
      const std::int32_t finger = fingerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (finger < 0) return;
      InputEventKind kind = InputEventKind::TouchMove;
      if (event.type == SDL_FINGERDOWN) kind = InputEventKind::TouchDown;
      if (event.type == SDL_FINGERUP) {
        kind = InputEventKind::TouchUp;
        // Frees the id for the next finger; the event below uses the copy already taken.
        fingers_.erase(event.tfinger.fingerId);
      }
      out.push_back({kind, finger, pixels});
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
