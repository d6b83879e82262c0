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
  scriptedUntil_ = (inBackground() ? suspended_ : 0) + span;
  hold(BackgroundCause::Scripted);
}

void AppLifecycle::end() {
  if (state_ == AppState::Ending) return;
  state_ = AppState::Ending;
  log_.info("app: ending");
  changed_.emit(log_, "app lifecycle listener", state_);
}

void AppLifecycle::addSuspendedTime(Ticks span) {
  if (!inBackground()) return;
  suspended_ += span;
  if ((causes_ & bit(BackgroundCause::Scripted)) && suspended_ >= scriptedUntil_) {
    release(BackgroundCause::Scripted);
  }
}

void AppLifecycle::update(std::string_view why) {
  const bool background = causes_ != 0;
  if (background == inBackground()) return;
  if (background) {
    state_ = AppState::Background;
    suspended_ = 0;
    log_.info("app: in the background (" + std::string(why) +
              "); the game clock and the sound pause");
  } else {
    state_ = AppState::Foreground;
    log_.info("app: back in the foreground after " + seconds(suspended_) +
              " s away; the game goes on where it stood");
  }
  changed_.emit(log_, "app lifecycle listener", state_);
}

}  // namespace engine
