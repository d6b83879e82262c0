#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/time.h"

namespace engine {

class Log;

/// Where the app stands in its life on the device. Paused: still on screen, but the game
/// stands still (a phone held upright, say) and only the screen is drawn.
enum class AppState { Foreground, Paused, Background, Ending };

/// Why the platform sends the app to the background. The app stays there while any cause
/// holds: a minimised window that is also hidden comes back only when both are undone.
enum class BackgroundCause : std::uint8_t {
  System,      // the phone's own "going to the background" (another app, the home key)
  Minimised,   // the desktop window is minimised
  Hidden,      // the window is hidden
  Unfocused,   // the window lost the keyboard focus (only when the app setting asks)
  PageHidden,  // the web page is hidden (visibilitychange, pagehide)
  Scripted,    // an input script or a test, for a set time
};

/// Why the game pauses while it is still on screen.
enum class PauseCause : std::uint8_t {
  Portrait,  // the screen is taller than wide: the game waits to be turned
};

std::string_view backgroundCauseName(BackgroundCause cause);
std::string_view pauseCauseName(PauseCause cause);

/// The app's life: the platform reports causes as they come and go, the engine pauses its
/// frame while the app is in the background, and listeners (sound, analytics, settings)
/// hear each change once. Going to the background: the game clock stops where it stands,
/// and no component, routine, tween or sound moves until the app comes back. Main thread
/// only.
class AppLifecycle {
 public:
  explicit AppLifecycle(Log& log) : log_(log) {}

  AppState state() const { return state_; }
  bool inBackground() const { return state_ == AppState::Background; }
  /// True while the game stands still, in the background or paused on screen.
  bool gameStandsStill() const {
    return state_ == AppState::Background || state_ == AppState::Paused;
  }
  bool pauseHeld(PauseCause cause) const { return (pauses_ & bit(cause)) != 0; }
  bool held(BackgroundCause cause) const { return (causes_ & bit(cause)) != 0; }

  /// The platform says the cause now holds (again: nothing new).
  void hold(BackgroundCause cause);
  /// The platform says the cause is over; the app comes back when no cause holds.
  void release(BackgroundCause cause);
  /// The game pauses on screen while the cause holds (the background wins over it).
  void holdPause(PauseCause cause);
  void releasePause(PauseCause cause);
  /// Goes to the background now and comes back once `span` of clock time has passed in
  /// it (the simulated clock counts it to the frame).
  void holdFor(Ticks span);
  /// The app is ending: sent once, whatever the state.
  void end();

  /// Sent on each change of state, after it is made. Listeners belong to their owners.
  Signal<AppState>& changed() { return changed_; }

  /// The engine counts the clock's time while the game stands still.
  void addSuspendedTime(Ticks span);
  /// Clock time the game has stood still since it last stopped.
  Ticks suspendedTicks() const { return suspended_; }

 private:
  template <class Cause>
  static std::uint32_t bit(Cause cause) {
    return 1u << static_cast<unsigned>(cause);
  }
  void update(std::string_view why);

  Log& log_;
  AppState state_ = AppState::Foreground;
  std::uint32_t causes_ = 0;
  std::uint32_t pauses_ = 0;
  Ticks suspended_ = 0;
  Ticks scriptedUntil_ = 0;
  Signal<AppState> changed_;
};

}  // namespace engine
