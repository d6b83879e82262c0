#include "engine/platform/page_visibility.h"

namespace engine {

// The desktop has no page: SDL's window events carry the app's life (app_lifecycle_events).
PageVisibility::PageVisibility(Engine&) {}

PageVisibility::~PageVisibility() = default;

}  // namespace engine
