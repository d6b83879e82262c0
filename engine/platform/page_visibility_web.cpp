#include <emscripten.h>

#include "engine/core/engine.h"
#include "engine/platform/app_lifecycle_events.h"
#include "engine/platform/page_visibility.h"

// The page's listeners (web/library_kestro.js) hold the engine as an opaque pointer until
// kestroUnfollowPage removes them.
extern "C" int kestroFollowPage(void* engine);
extern "C" void kestroUnfollowPage(int listener);

extern "C" EMSCRIPTEN_KEEPALIVE void kestroPageVisible(void* engine, int visible) {
  engine::reportPageVisible(*static_cast<engine::Engine*>(engine), visible != 0);
}

namespace engine {

PageVisibility::PageVisibility(Engine& engine) : listener_(kestroFollowPage(&engine)) {}

PageVisibility::~PageVisibility() {
  kestroUnfollowPage(listener_);
}

}  // namespace engine
