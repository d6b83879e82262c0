/*
 * Opens the SDL window when one is asked for, then once a frame gathers events into a single list,
 * acts on quit and resize, and passes the events to subscribers and the lifecycle. Pushed events
 * wait in a separate list until the next pump. Video, window and page visibility start in that
 * order and are taken down in reverse.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/platform/app_lifecycle_events.h"
#include "engine/platform/page_visibility.h"

namespace engine {
namespace {
// Long enough to leave the processor alone, short enough that worker results still land.
constexpr int kBackgroundWaitMs = 50;
}  // namespace

Window::Window(Engine& engine, const WindowDesc& desc) : engine_(engine) {
  // Set before the early returns, so the screen has a size without a window too; a window that
  // opens replaces it with its drawable size.
  engine_.screen().setSize(desc.width, desc.height);
  if (!desc.window) return;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine_.log().error(std::string("cannot start SDL video: ") + SDL_GetError() +
                        "; set DISPLAY (or run headless with --headless)");
    failed_ = true;
    return;
  }
  videoInitialised_ = true;
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, desc.width), std::max(1, desc.height), flags);
  if (!window_) {
    engine_.log().error(std::string("cannot open the game window: ") + SDL_GetError());
    failed_ = true;
    return;
  }
  readDrawableSize();
  pageVisibility_ = std::make_unique<PageVisibility>(engine_);
}

Window::~Window() {
  // Reset by hand because members are destroyed after this body, which would leave the page's
  // handlers in place while the window goes.
  pageVisibility_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::readDrawableSize() {
  int w = 0;
  int h = 0;
  // Pixels, not window units: they differ on high-density screens.
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  engine_.screen().setSize(w, h);
}

void Window::pumpEvents() {
  frameEvents_.clear();
  // Pushed events come ahead of SDL's. One pushed by a subscriber during the loop below lands in
  // the pending list for the next pump, so the list being walked does not change.
  frameEvents_.swap(pendingEvents_);
  if (window_) {
    SDL_Event e;
    // In the background nothing is drawn and no frame paces the loop: wait for the event
    // that brings the app back rather than spin.
    if (engine_.lifecycle().inBackground() && frameEvents_.empty() &&
        SDL_WaitEventTimeout(&e, kBackgroundWaitMs)) {
      // The wait has already taken this event off SDL's queue, so it must be stored here, before
      // the rest are polled.
      frameEvents_.push_back(e);
    }
    while (SDL_PollEvent(&e)) frameEvents_.push_back(e);
  }
  for (const SDL_Event& e : frameEvents_) {
    if (e.type == SDL_QUIT) engine_.requestQuit();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
      // Done before the emit, so subscribers to a resize see the new screen size.
      readDrawableSize();
    }
    sdlEvents_.emit(engine_.log(), "SDL event subscriber", e);
  }
  followLifecycleEvents(engine_, frameEvents_);
}

Window& installWindow(Engine& engine, const WindowDesc& desc) {
  // Returning early also avoids a second hook, whose pump would clear the events the first had
  // just read.
  if (Window* existing = engine.service<Window>()) return *existing;
  Window& window = engine.addService(std::make_unique<Window>(engine, desc));
  engine.addFrameHook(FramePhase::Input, [&window] { window.pumpEvents(); });
  return window;
}

}  // namespace engine
