/*
 * Keeps two bit sets, one of reasons to be in the background and one of reasons to pause on
 * screen, and derives the app's state from them. Each hold or release edits its set and calls
 * update, which logs and signals only when the derived state differs from the current one. Time
 * standing still is fed in through addSuspendedTime, which also ends a scripted stay. Once end has
 * run, the state no longer changes.
 */
#include "engine/core/app_lifecycle.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
std::string seconds(Ticks ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", secondsFromTicks(ticks));
  return text;
}
}  // namespace

std::string_view backgroundCauseName(BackgroundCause cause) {
  switch (cause) {
    case BackgroundCause::System:
      return "the system sent the app to the background";
    case BackgroundCause::Minimised:
      return "the window is minimised";
    case BackgroundCause::Hidden:
      return "the window is hidden";
    case BackgroundCause::Unfocused:
      return "the window lost the focus";
    case BackgroundCause::PageHidden:
      return "the page is hidden";
    case BackgroundCause::Scripted:
      return "the input script sent the app to the background";
  }
  return "unknown";
}

std::string_view pauseCauseName(PauseCause cause) {
  switch (cause) {
    case PauseCause::Portrait:
      return "the screen is taller than wide";
  }
  return "unknown";
}

void AppLifecycle::holdPause(PauseCause cause) {
  if (state_ == AppState::Ending) return;
  pauses_ |= bit(cause);
  update(pauseCauseName(cause));
}

void AppLifecycle::releasePause(PauseCause cause) {
  if (state_ == AppState::Ending) return;
  pauses_ &= ~bit(cause);
  update(pauseCauseName(cause));
}

void AppLifecycle::hold(BackgroundCause cause) {
  if (state_ == AppState::Ending) return;
  causes_ |= bit(cause);
  update(backgroundCauseName(cause));
}

void AppLifecycle::release(BackgroundCause cause) {
  if (state_ == AppState::Ending) return;
  causes_ &= ~bit(cause);
  update(backgroundCauseName(cause));
}

void AppLifecycle::holdFor(Ticks span) {
  if (state_ == AppState::Ending) return;
  // Counted from the moment it goes, or on top of a stay that has begun already.
  scriptedUntil_ = (gameStandsStill() ? suspended_ : 0) + span;
  hold(BackgroundCause::Scripted);
}

void AppLifecycle::end() {
  if (state_ == AppState::Ending) return;
  state_ = AppState::Ending;
  log_.info("app: ending");
  changed_.emit(log_, "app lifecycle listener", state_);
}

void AppLifecycle::addSuspendedTime(Ticks span) {
  if (!gameStandsStill()) return;
  // Added before the release below, so that the time logged on return includes this span.
  suspended_ += span;
  if ((causes_ & bit(BackgroundCause::Scripted)) && suspended_ >= scriptedUntil_) {
    release(BackgroundCause::Scripted);
  }
}

void AppLifecycle::update(std::string_view why) {
  // Background causes win over pauses: when the last one goes while Portrait is still held, the
  // app becomes Paused, not Foreground.
  const AppState next = causes_ != 0   ? AppState::Background
                        : pauses_ != 0 ? AppState::Paused
                                       : AppState::Foreground;
  if (next == state_) return;
  // Read before state_ is replaced, because gameStandsStill looks at state_.
  const bool wasStill = gameStandsStill();
  state_ = next;
  // The time counts from when the game stopped, across a pause that became a trip away.
  if (!wasStill) suspended_ = 0;
  if (next == AppState::Background) {
    log_.info("app: in the background (" + std::string(why) +
              "); the game clock and the sound pause");
  } else if (next == AppState::Paused) {
    log_.info("app: paused on screen (" + std::string(why) +
              "); the game clock and the sound pause");
  } else {
    log_.info("app: back in the foreground after " + seconds(suspended_) +
              " s away; the game goes on where it stood");
  }
  changed_.emit(log_, "app lifecycle listener", state_);
}

}  // namespace engine
