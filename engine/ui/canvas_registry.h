#pragma once

#include <vector>

namespace engine {

class Canvas;

/// The canvases that are enabled and active, kept as they are enabled and disabled, so that
/// finding the root canvases each frame does not walk every object of the scenes. installUi
/// makes it a service; canvases add and remove themselves. Main thread only.
class CanvasRegistry {
 public:
  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  /// In no particular order.
  const std::vector<Canvas*>& canvases() const { return canvases_; }

 private:
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
