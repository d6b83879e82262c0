#pragma once

#include <SDL_events.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"

struct SDL_Window;

namespace engine {

class Engine;
class PageVisibility;

/// How the platform room starts: a window of width x height (its drawable size becomes the
/// screen size), or none, when the screen is simply width x height.
struct WindowDesc {
  bool window = false;
  int width = 1280;
  int height = 720;
  std::string title = "Kestro";
  bool resizable = true;
};

/// The game's window and the SDL event pump, a service owned by the engine. Events are read
/// once a frame in the Input phase; a resize updates engine.screen(), a quit event asks
/// the engine to quit and the app and window events move the app's lifecycle (see
/// followLifecycleEvents); in the browser the page's visibility moves it too (PageVisibility).
/// In the background the pump waits for events instead of spinning. Without a window,
/// events come only from pushEvent. Main thread only.
class Window {
 public:
  Window(Engine& engine, const WindowDesc& desc);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool hasWindow() const { return window_ != nullptr; }
  /// False when a window was asked for and SDL could not make it (logged once).
  bool ready() const { return !failed_; }
  /// The SDL window that renderers draw on; null without one. Lives as long as this service.
  SDL_Window* sdlWindow() const { return window_; }

  /// SDL events read this frame (window, mouse, touch, keys), in arrival order; valid from
  /// the Input phase until the next frame's. Rooms read these rather than polling SDL.
  const std::vector<SDL_Event>& frameEvents() const { return frameEvents_; }
  /// Sent for each event as it is read, in the Input phase.
  Signal<const SDL_Event&>& sdlEvents() { return sdlEvents_; }
  /// Adds an event as if SDL had reported it this frame (tests, input scripts).
  void pushEvent(const SDL_Event& event) { pendingEvents_.push_back(event); }

  /// Reads window events; the Input frame hook calls it.
  void pumpEvents();

 private:
  void readDrawableSize();

  Engine& engine_;
  bool videoInitialised_ = false;
  bool failed_ = false;
  SDL_Window* window_ = nullptr;
  std::vector<SDL_Event> pendingEvents_;
  std::vector<SDL_Event> frameEvents_;
  Signal<const SDL_Event&> sdlEvents_;
  std::unique_ptr<PageVisibility> pageVisibility_;
};

/// Adds the Window service and its FramePhase::Input hook that pumps the events, unless the
/// engine has one already (then that one is returned and desc is not used).
Window& installWindow(Engine& engine, const WindowDesc& desc = {});

}  // namespace engine
