#include "engine/platform/app_lifecycle_events.h"

#include "engine/core/app_config.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"

namespace engine {

void followLifecycleEvent(Engine& engine, const SDL_Event& event) {
  AppLifecycle& life = engine.lifecycle();
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      life.hold(BackgroundCause::System);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      life.release(BackgroundCause::System);
      return;
    case SDL_APP_TERMINATING:
      // The runner's loop ends, tells the components and ends the lifecycle.
      engine.requestQuit();
      return;
    case SDL_WINDOWEVENT:
      break;
    default:
      return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      life.hold(BackgroundCause::Minimised);
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      life.release(BackgroundCause::Minimised);
      return;
    case SDL_WINDOWEVENT_HIDDEN:
      life.hold(BackgroundCause::Hidden);
      return;
    case SDL_WINDOWEVENT_SHOWN:
      life.release(BackgroundCause::Hidden);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A desktop window without the focus is usually still in view: by default it plays on.
      if (engine.config().getBool("backgroundWhenUnfocused", false)) {
        life.hold(BackgroundCause::Unfocused);
      }
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      life.release(BackgroundCause::Unfocused);
      return;
    default:
      return;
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
