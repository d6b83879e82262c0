/*
 * Holds a list of canvas pointers without duplicates; removing a canvas that is not listed changes
 * nothing.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>

namespace engine {

void CanvasRegistry::add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
    canvases_.push_back(&canvas);
  }
}

void CanvasRegistry::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}

}  // namespace engine
