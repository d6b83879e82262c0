#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Space kept free inside a layout's rectangle, in UI units.
struct RectPadding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  static constexpr bool kReflected = true;
  static void reflect(auto& r) {
    r("left", &RectPadding::left);
    r("right", &RectPadding::right);
    r("top", &RectPadding::top);
    r("bottom", &RectPadding::bottom);
  }
};

/// What a grid needs to know to place its cells.
struct GridSpec {
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  RectPadding padding;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

/// Each cell's top-left corner as an offset from the top-left of a rectangle of
/// rectSize (x to the right, y downwards), for `count` cells in order.
std::vector<Vec2> gridCellOffsets(int count, const GridSpec& spec, Vec2 rectSize);
/// The columns and rows that `count` cells fill.
void gridShape(int count, const GridSpec& spec, Vec2 rectSize, int& columns, int& rows);

/// Places the active children of its object in cells by sibling order: each child is
/// anchored at the top-left, sized to the cell and moved into its cell. The UI passes lay
/// the grid out every frame, so re-parenting, reordering or activating a child shows in the
/// same frame's drawing and hit tests. With resizeToFit the grid's own size follows its
/// cells (for scroll view content).
class GridLayout final : public Component {
 public:
  RectPadding padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  bool resizeToFit = false;

  /// Lays the children out now.
  void layout();
  GridSpec spec() const;
};

}  // namespace engine
