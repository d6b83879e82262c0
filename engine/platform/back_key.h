#pragma once

#include "engine/core/signal.h"

namespace engine {

class Engine;

/// The device's back key (Android's back button, SDLK_AC_BACK), read from the window's
/// events: the game lets its back button answer it. Main thread only.
class BackKey {
 public:
  /// Sent once for each press (key repeats are not presses), in the Input phase.
  Signal<>& pressed() { return pressed_; }

 private:
  Signal<> pressed_;
};

/// Adds the BackKey service, fed by the window's events, unless the engine has one (then
/// that one is returned).
BackKey& installBackKey(Engine& engine);

}  // namespace engine
