#pragma once

#include <SDL_events.h>

#include <span>

namespace engine {

class Engine;

/// Follows the platform's word on the app's life: SDL's app events (a phone sending the app
/// to the background and back, the system ending it) and the window being minimised,
/// hidden or (when the app setting "backgroundWhenUnfocused" is true) unfocused. The window
/// calls it with the events it read in a frame: for each cause the last event has the say,
/// so a window hidden and shown again in one frame (as X11 does when it opens one) never
/// leaves the foreground.
void followLifecycleEvents(Engine& engine, std::span<const SDL_Event> events);

/// The web page's visibility: its "visibilitychange" and "pagehide" handlers call this with
/// false, "visibilitychange" back to visible and "pageshow" with true. Main thread only.
void reportPageVisible(Engine& engine, bool visible);

}  // namespace engine
