#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/render/texture.h"

namespace engine {

/// Immediate-mode drawing over everything else, used from Component::onGui. The pass runs
/// exactly once a frame, whether the frame is drawn or not, so a component may move state
/// in it by the frame time. Rectangles are in screen pixels with the origin at the TOP-left.
/// Owned by the engine as a service.
class Gui {
 public:
  struct Command {
    Rect screenRect;  // top-left origin
    std::shared_ptr<const Texture> texture;
    Color color;
    int depth = 0;
    std::uint32_t sequence = 0;
  };

  /// The global GUI tint applied to later draws (game code keeps rgb and sets alpha).
  Color color = Color::white();
  /// Later draws go to this depth; lower depths are drawn on top.
  int depth = 0;

  /// Draws texture stretched over rect, tinted by color, at depth.
  void drawTexture(Rect screenRectTopLeft, std::shared_ptr<const Texture> texture);
  /// The texture must stay alive until the end of the frame.
  void drawTexture(Rect screenRectTopLeft, const Texture& texture);

  // For the renderer.
  /// Commands of this frame, sorted for drawing (highest depth first, then call order).
  const std::vector<Command>& sortedCommands();
  void clearCommands();

 private:
  std::vector<Command> commands_;
  std::uint32_t nextSequence_ = 0;
};

}  // namespace engine
