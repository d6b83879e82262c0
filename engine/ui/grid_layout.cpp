/*
 * Computes where the cells of a grid go and applies that to child objects. gridShape picks the
 * columns and rows, gridCellOffsets turns them into offsets measured downwards from the top-left,
 * and GridLayout::layout converts those into anchored positions. The two free functions depend
 * only on their arguments. layout compares before it calls a setter, so a grid that has settled
 * writes nothing when it is laid out again.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Division rounded up for a count that isn't negative: 7 cells in rows of 3 give (7 + 2) / 3 = 3.
// A divisor of zero or less gives 0.
int ceilDiv(int a, int b) {
  return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

void gridShape(int count, const GridSpec& spec, Vec2 rectSize, int& columns, int& rows) {
  const int n = std::max(count, 0);
  const int fixed = std::max(spec.constraintCount, 1);
  // n cells need n * cell + (n - 1) * gap, so the largest n is (room + gap) / (cell + gap): a room
  // of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addition keeps a
  // rounding error from losing a cell that fits exactly. The result is at least 1, even when the
  // step is not positive.
  const auto fits = [](float room, float cell, float gap) {
    const float step = cell + gap;
    if (step <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / step)));
  };
  switch (spec.constraint) {
    case GridConstraint::FixedColumnCount:
      columns = fixed;
      rows = std::max(1, ceilDiv(n, columns));
      break;
    case GridConstraint::FixedRowCount:
      rows = fixed;
      columns = std::max(1, ceilDiv(n, rows));
      break;
    case GridConstraint::Flexible:
      // Here both numbers are what the rectangle has room for; count plays no part.
      columns = fits(rectSize.x - spec.padding.left - spec.padding.right, spec.cellSize.x,
                     spec.spacing.x);
      rows = fits(rectSize.y - spec.padding.top - spec.padding.bottom, spec.cellSize.y,
                  spec.spacing.y);
      break;
  }
}

std::vector<Vec2> gridCellOffsets(int count, const GridSpec& spec, Vec2 rectSize) {
  std::vector<Vec2> out;
  if (count <= 0) return out;
  int columns = 1;
  int rows = 1;
  gridShape(count, spec, rectSize, columns, rows);
  const bool horizontal = spec.startAxis == GridAxis::Horizontal;
  const int perMainAxis = horizontal ? columns : rows;
  int usedColumns = 0;
  int usedRows = 0;
  if (horizontal) {
    // Only the filled part of the grid is mirrored. With room for 5 columns and 3 cells from the
    // right, usedColumns is 3, so the first cell lands in column 2, not 4. count is at least 1
    // here, which keeps the clamp bounds in order.
    usedColumns = std::clamp(columns, 1, count);
    usedRows = std::clamp(rows, 1, ceilDiv(count, perMainAxis));
  } else {
    usedRows = std::clamp(rows, 1, count);
    usedColumns = std::clamp(columns, 1, ceilDiv(count, perMainAxis));
  }
  const bool fromRight =
      spec.startCorner == GridCorner::UpperRight || spec.startCorner == GridCorner::LowerRight;
  const bool fromBottom =
      spec.startCorner == GridCorner::LowerLeft || spec.startCorner == GridCorner::LowerRight;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // With 3 cells along the main axis, index 5 becomes column 2, row 1 when horizontal, and
    // column 1, row 2 when vertical.
    int x = horizontal ? i % perMainAxis : i / perMainAxis;
    int y = horizontal ? i / perMainAxis : i % perMainAxis;
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    out.push_back({spec.padding.left + (spec.cellSize.x + spec.spacing.x) * static_cast<float>(x),
                   spec.padding.top + (spec.cellSize.y + spec.spacing.y) * static_cast<float>(y)});
  }
  return out;
}

GridSpec GridLayout::spec() const {
  return {.cellSize = cellSize,
          .spacing = spacing,
          .padding = padding,
          .startCorner = startCorner,
          .startAxis = startAxis,
          .constraint = constraint,
          .constraintCount = constraintCount};
}

void GridLayout::layout() {
  auto* self = getComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> cells;
  for (const auto& child : object().children()) {
    if (!child->activeSelf() || child->isDoomed()) continue;
    // A child without a RectTransform takes no cell and leaves no gap.
    if (auto* rt = child->getComponent<RectTransform>()) cells.push_back(rt);
  }
  const GridSpec s = spec();
  const int count = static_cast<int>(cells.size());
  if (resizeToFit && count > 0) {
    int columns = 1;
    int rows = 1;
    gridShape(count, s, self->rect().size(), columns, rows);
    // The flexible shape counts what the present size has room for, so the other axis is worked
    // out from the number of cells: 7 cells in 3 columns need 3 rows.
    if (s.constraint == GridConstraint::Flexible) {
      // A flexible grid that sizes itself keeps its current extent along its main axis.
      if (s.startAxis == GridAxis::Horizontal)
        rows = ceilDiv(count, columns);
      else
        columns = ceilDiv(count, rows);
    }
    const Vec2 fit{s.padding.left + s.padding.right + s.cellSize.x * static_cast<float>(columns) +
                       s.spacing.x * static_cast<float>(columns - 1),
                   s.padding.top + s.padding.bottom + s.cellSize.y * static_cast<float>(rows) +
                       s.spacing.y * static_cast<float>(rows - 1)};
    // The size is the anchors' span plus sizeDelta, so this difference is the span. Subtracting it
    // from fit gives the right final size for stretched anchors too.
    const Vec2 span = self->rect().size() - self->sizeDelta();
    if (!(fit - span == self->sizeDelta())) self->setSizeDelta(fit - span);
  }
  // Read again because the resize above may have changed it.
  const Vec2 size = self->rect().size();
  const std::vector<Vec2> offsets = gridCellOffsets(count, s, size);
  for (int i = 0; i < count; ++i) {
    RectTransform& c = *cells[static_cast<std::size_t>(i)];
    const Vec2 o = offsets[static_cast<std::size_t>(i)];
    if (!(c.anchorMin() == Vec2{0, 1}) || !(c.anchorMax() == Vec2{0, 1})) {
      c.setAnchors({0, 1}, {0, 1});
    }
    if (!(c.sizeDelta() == s.cellSize)) c.setSizeDelta(s.cellSize);
    const Vec2 pivot = c.pivot();
    // Offsets name the cell's top-left with y downwards, whereas anchored positions name the pivot
    // with y upwards. A 100 by 100 cell at offset (110, 0) with a centred pivot goes to (160,
    // -50).
    const Vec2 target{o.x + pivot.x * s.cellSize.x, -(o.y + (1 - pivot.y) * s.cellSize.y)};
    if (!(c.anchoredPosition() == target)) c.setAnchoredPosition(target);
  }
}

}  // namespace engine
