#include "engine/platform/app_lifecycle_events.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/core/app_config.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

constexpr std::array kWindowCauses = {BackgroundCause::System, BackgroundCause::Minimised,
                                      BackgroundCause::Hidden, BackgroundCause::Unfocused};

/// What the event says of a cause: held (true), over (false), or nothing.
std::optional<std::pair<BackgroundCause, bool>> causeOf(const SDL_Event& event,
                                                        bool unfocusedCounts) {
  using Say = std::pair<BackgroundCause, bool>;
  if (event.type == SDL_APP_WILLENTERBACKGROUND) return Say{BackgroundCause::System, true};
  if (event.type == SDL_APP_DIDENTERFOREGROUND) return Say{BackgroundCause::System, false};
  if (event.type != SDL_WINDOWEVENT) return std::nullopt;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      return Say{BackgroundCause::Minimised, true};
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return Say{BackgroundCause::Minimised, false};
    case SDL_WINDOWEVENT_HIDDEN:
      return Say{BackgroundCause::Hidden, true};
    case SDL_WINDOWEVENT_SHOWN:
      return Say{BackgroundCause::Hidden, false};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A desktop window without the focus is usually still in view: by default it plays on.
      if (!unfocusedCounts) return std::nullopt;
      return Say{BackgroundCause::Unfocused, true};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Say{BackgroundCause::Unfocused, false};
    default:
      return std::nullopt;
  }
}

}  // namespace

void followLifecycleEvents(Engine& engine, std::span<const SDL_Event> events) {
  AppLifecycle& life = engine.lifecycle();
  const bool unfocusedCounts = engine.config().getBool("backgroundWhenUnfocused", false);
  std::array<bool, kWindowCauses.size()> held{};
  for (std::size_t i = 0; i < kWindowCauses.size(); ++i) held[i] = life.held(kWindowCauses[i]);
  const auto before = held;
  for (const SDL_Event& e : events) {
    // The runner's loop ends, tells the components and ends the lifecycle.
    if (e.type == SDL_APP_TERMINATING) engine.requestQuit();
    if (const auto say = causeOf(e, unfocusedCounts)) {
      for (std::size_t i = 0; i < kWindowCauses.size(); ++i) {
        if (kWindowCauses[i] == say->first) held[i] = say->second;
      }
    }
  }
  // What is over first, so that a cause handed to another moves the app once at most.
  for (std::size_t i = 0; i < kWindowCauses.size(); ++i) {
    if (before[i] && !held[i]) life.release(kWindowCauses[i]);
  }
  for (std::size_t i = 0; i < kWindowCauses.size(); ++i) {
    if (!before[i] && held[i]) life.hold(kWindowCauses[i]);
  }
}

void reportPageVisible(Engine& engine, bool visible) {
  if (visible) {
    engine.lifecycle().release(BackgroundCause::PageHidden);
  } else {
    engine.lifecycle().hold(BackgroundCause::PageHidden);
  }
}

}  // namespace engine
