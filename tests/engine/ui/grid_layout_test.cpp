/*
 * Tests the grid at two levels. The table calls `gridCellOffsets`, a plain calculation, for five
 * cells; the fixture puts a real `GridLayout` with three images on a canvas and reads their screen
 * rectangles after a step or a hit test. Offsets in the table count from the top left with y
 * downwards, whereas screen rectangles have y upwards, so a second row has a larger offset but a
 * smaller screen y.
 */
#include "engine/ui/grid_layout.h"

#include "engine/render/render_service.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

struct GridCase {
  const char* what;
  GridSpec spec;
  // Decides the column count in the flexible case; the cases with a fixed count pass zero.
  Vec2 rectSize;
  std::vector<Vec2> offsets;  // 5 cells
};

// Leaves the constraint count at the default of `GridSpec`, which the table expects to be two.
GridSpec grid(Vec2 cell, GridConstraint constraint, GridAxis axis = GridAxis::Horizontal,
              GridCorner corner = GridCorner::UpperLeft) {
  GridSpec s;
  s.cellSize = cell;
  s.constraint = constraint;
  s.startAxis = axis;
  s.startCorner = corner;
  return s;
}

// Works on its own copy of the spec, so it can wrap a call to `grid` inside a table entry.
GridSpec spaced(GridSpec s, Vec2 spacing, float left, float top) {
  s.spacing = spacing;
  s.padding.left = left;
  s.padding.top = top;
  return s;
}

class GridCells : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridCells, FollowSiblingOrderFromTheStartCorner) {
  const GridCase& c = GetParam();
  EXPECT_EQ(gridCellOffsets(5, c.spec, c.rectSize), c.offsets) << c.what;
}

// With spacing and padding, columns start at 1, then 1 + 10 + 2 = 13, then 25, and rows at 4 and 4
// + 10 + 3 = 17. From the lower right, five cells in two columns need three rows, so the first
// cell is at {10, 20} and the odd one ends up at {10, 0}.
INSTANTIATE_TEST_SUITE_P(
    Table, GridCells,
    ::testing::Values(GridCase{"two columns, rows first",
                               grid({10, 10}, GridConstraint::FixedColumnCount),
                               {0, 0},
                               {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 20}}},
                      GridCase{
                          "two rows, columns first, spacing and padding",
                          spaced(grid({10, 10}, GridConstraint::FixedRowCount, GridAxis::Vertical),
                                 {2, 3}, 1, 4),
                          {0, 0},
                          {{1, 4}, {1, 17}, {13, 4}, {13, 17}, {25, 4}}},
                      GridCase{"flexible: as many columns as fit the width",
                               grid({10, 10}, GridConstraint::Flexible),
                               {30, 100},
                               {{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}}},
                      GridCase{"from the lower right",
                               grid({10, 10}, GridConstraint::FixedColumnCount,
                                    GridAxis::Horizontal, GridCorner::LowerRight),
                               {0, 0},
                               {{10, 20}, {0, 20}, {10, 10}, {0, 10}, {10, 0}}}));

class GridLayoutTest : public UiTest {
 protected:
  // The grid hangs from the top left of a 300 pixel high screen, so the first row of 50 pixel
  // cells has its bottom at y = 250. The images start at 10 x 10 and take the cell size from the
  // layout.
  GridLayoutTest() {
    Canvas* cv = canvas();
    gridObject = e->createObject("Grid", &cv->object());
    auto* rt = gridObject->addComponent<RectTransform>();
    rt->setAnchors({0, 1}, {0, 1});  // top-left of the screen
    rt->setPivot({0, 1});
    rt->setSizeDelta({300, 200});
    rt->setAnchoredPosition({0, 0});
    grid = gridObject->addComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    for (const char* n : {"A", "B", "C"}) image(n, gridObject, {0, 0}, {10, 10});
  }
  Rect rectOf(const char* name) {
    return gridObject->findChild(name)->getComponent<RectTransform>()->worldRect();
  }
  SceneObject* gridObject = nullptr;
  // Hides the free function `grid` inside this fixture and its tests.
  GridLayout* grid = nullptr;
};

// An inactive child gives up its cell, so B and C each move one place forward.
TEST_F(GridLayoutTest, PlacesActiveChildrenInCellsBySiblingOrder) {
  e->step();
  EXPECT_EQ(rectOf("A"), (Rect{0, 250, 100, 50}));
  EXPECT_EQ(rectOf("B"), (Rect{100, 250, 100, 50}));
  EXPECT_EQ(rectOf("C"), (Rect{0, 200, 100, 50}));
  gridObject->findChild("A")->setActive(false);
  e->step();
  EXPECT_EQ(rectOf("B"), (Rect{0, 250, 100, 50}));
  EXPECT_EQ(rectOf("C"), (Rect{100, 250, 100, 50}));
}

// Layout must not depend on a frame being recorded for drawing.
TEST_F(GridLayoutTest, LaysOutInFramesThatAreNotRecorded) {
  e->service<RenderService>()->setRecordsEveryFrame(false);
  e->step();
  EXPECT_EQ(rectOf("C"), (Rect{0, 200, 100, 50}));
  gridObject->findChild("A")->setActive(false);
  e->step();
  EXPECT_EQ(rectOf("C"), (Rect{100, 250, 100, 50}));
}

// No step follows the two parent changes: the hit test itself has to bring the layout up to date.
// The order is then B, C, A, which puts B in the first cell and A in the third.
TEST_F(GridLayoutTest, LaysOutAgainAfterReParentingInTheSameFrame) {
  e->step();
  SceneObject* temp = e->createObject("TempParent");
  SceneObject* a = gridObject->findChild("A");
  a->setParent(temp);
  a->setParent(gridObject);  // back as the last child
  EXPECT_EQ(names(events().hitTest({50, 275})), (std::vector<std::string>{"B"}));
  EXPECT_EQ(rectOf("A"), (Rect{0, 200, 100, 50}));
}

// Two columns and two rows need 2 * 100 + 10 = 210 by 2 * 50 + 10 = 110. The pivot keeps the top
// edge at 300, so the bottom is at 190.
TEST_F(GridLayoutTest, ResizesToFitItsCellsWhenAsked) {
  grid->resizeToFit = true;
  grid->spacing = {10, 10};
  e->step();
  EXPECT_EQ(gridObject->getComponent<RectTransform>()->worldRect(), (Rect{0, 190, 210, 110}));
}

}  // namespace
}  // namespace ui_test
