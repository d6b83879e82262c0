/*
 * Runs an action on the first press through a window subscription that removes itself.
 */
#include "engine/platform/first_tap.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace engine {

void onFirstTap(Engine& engine, std::function<void()> action) {
  Window& window = installWindow(engine);
  // The handler needs its own id, known only after subscribe returns, so both share this slot.
  auto id = std::make_shared<Signal<const SDL_Event&>::Id>(0);
  *id = window.sdlEvents().subscribe(
      nullptr, [&window, id, action = std::move(action)](const SDL_Event& e) {
        if (e.type != SDL_FINGERDOWN && e.type != SDL_MOUSEBUTTONDOWN) return;
        window.sdlEvents().unsubscribe(*id);
        action();
      });
}

}  // namespace engine
