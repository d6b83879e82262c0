#pragma once

#include <SDL_events.h>

namespace engine {

class Engine;

/// Follows the platform's word on the app's life: SDL's app events (a phone sending the app
/// to the background and back, the system ending it) and the window being minimised,
/// hidden or (when the app setting "backgroundWhenUnfocused" is true) unfocused. The window
/// calls it for each event it reads.
void followLifecycleEvent(Engine& engine, const SDL_Event& event);

/// The web page's visibility: its "visibilitychange" and "pagehide" handlers call this with
/// false, "visibilitychange" back to visible and "pageshow" with true. Main thread only.
void reportPageVisible(Engine& engine, bool visible);

}  // namespace engine
