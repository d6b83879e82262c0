/*
 * Checks that splitPolygon cuts an outline into convex, counter-clockwise pieces of at most eight
 * points, or refuses it with a reason and no pieces. A table pairs each outline with its expected
 * piece count and area, and one test measures the pieces it gets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/physics/polygon_split.h"

using namespace engine;

namespace {

struct SplitCase {
  const char* label;
  std::vector<Vec2> points;
  std::size_t pieces;  // 0: refused
  float area;
};

// The points lie on the unit circle, counter-clockwise from (1, 0).
std::vector<Vec2> regular(int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({std::cos(a), std::sin(a)});
  }
  return pts;
}

// Adds up n triangles around the centre, each with half the sine of its angle: for 8 that is 4 *
// sin(45 degrees), about 2.83.
float regularArea(int n) {
  return 0.5f * static_cast<float>(n) *
         std::sin(2 * std::numbers::pi_v<float> / static_cast<float>(n));
}

// Twelve points exceed the limit of eight, so even a convex outline needs two pieces. The L has
// six corners and gives 6 - 2 = 4 triangles, with an area of 4 less the notch of 1.
const SplitCase kCases[] = {
    {"SquareStaysWhole", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
    {"ClockwiseSquareStaysWhole", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
    {"OctagonStaysWhole", regular(8), 1, regularArea(8)},
    {"TwelveGonBecomesAFan", regular(12), 2, regularArea(12)},
    {"RepeatedAndCollinearPointsDrop", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
    {"LShapeBecomesTriangles", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
    {"BowtieIsRefused", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 0},
    {"TwoPointsAreRefused", {{0, 0}, {1, 1}}, 0, 0},
    {"ALineIsRefused", {{0, 0}, {1, 1}, {2, 2}}, 0, 0},
};

class PolygonSplitCase : public ::testing::TestWithParam<SplitCase> {};

}  // namespace

TEST_P(PolygonSplitCase, CoversTheOutlineWithConvexCounterClockwisePieces) {
  const SplitCase& c = GetParam();
  const PolygonSplit split = splitPolygon(c.points, 8);
  ASSERT_EQ(split.pieces.size(), c.pieces) << split.problem;
  EXPECT_EQ(split.problem.empty(), c.pieces > 0);
  float area = 0;
  for (const auto& piece : split.pieces) {
    ASSERT_GE(piece.size(), 3u);
    ASSERT_LE(piece.size(), 8u);
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const Vec2 a = piece[i];
      const Vec2 b = piece[(i + 1) % piece.size()];
      const Vec2 d = piece[(i + 2) % piece.size()];
      // The cross product of the two edges at a corner, with indices wrapping round to the start:
      // negative means a right turn, which a convex counter-clockwise piece cannot have.
      EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0) << "not convex";
    }
    // The area is signed, so a clockwise piece would lower the sum. Gaps and overlaps shift it
    // too, and a refused outline leaves it at 0.
    area += 0.5f * signedDoubleArea(piece);
  }
  EXPECT_NEAR(area, c.area, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Outlines, PolygonSplitCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });
