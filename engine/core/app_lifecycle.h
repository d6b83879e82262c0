#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/time.h"

namespace engine {

class Log;

/// Where the app stands in its life on the device.
enum class AppState { Foreground, Background, Ending };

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

std::string_view backgroundCauseName(BackgroundCause cause);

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

  /// The platform says the cause now holds (again: nothing new).
  void hold(BackgroundCause cause);
  /// The platform says the cause is over; the app comes back when no cause holds.
  void release(BackgroundCause cause);
  /// Goes to the background now and comes back once `span` of clock time has passed in
  /// it (the simulated clock counts it to the frame).
  void holdFor(Ticks span);
  /// The app is ending: sent once, whatever the state.
  void end();

  /// Sent on each change of state, after it is made. Listeners belong to their owners.
  Signal<AppState>& changed() { return changed_; }

  /// The engine counts the clock's time while the app is in the background.
  void addSuspendedTime(Ticks span);
  /// Clock time spent in the background since the last time it went there.
  Ticks suspendedTicks() const { return suspended_; }

 private:
  static std::uint32_t bit(BackgroundCause cause) { return 1u << static_cast<unsigned>(cause); }
  void update(std::string_view why);

  Log& log_;
  AppState state_ = AppState::Foreground;
  std::uint32_t causes_ = 0;
  Ticks suspended_ = 0;
  Ticks scriptedUntil_ = 0;
  Signal<AppState> changed_;
};

}  // namespace engine
