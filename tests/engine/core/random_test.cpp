/*
 * Checks the random number generator: integer ranges that leave out their upper end, float ranges
 * that include both ends, sequences fixed by the seed, and points spread evenly through a ball.
 * The sampling tests draw many values from a fixed seed. Chance would rarely land on the exact
 * ends of a float range, so those are checked by passing the smallest and largest raw 64-bit
 * values through unitFromRaw and lerpInclusive.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntRangeHitsEveryValueButNeverTheMax) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

// The width here is 2^32 - 1, which does not fit in an int, so computing max - min in int would
// overflow.
TEST(Random, IntRangeSpanningEveryIntStaysInside) {
  Random random(9);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
  }
}

TEST(Random, EmptyOrInvertedIntRangeGivesTheMin) {
  Random random(1);
  const int cases[][2] = {{5, 5}, {5, 2}, {0, -10}, {std::numeric_limits<int>::max(), 0}};
  for (const auto& [min, max] : cases) EXPECT_EQ(random.range(min, max), min) << min << " " << max;
}

TEST(Random, RawExtremesMapToExactlyZeroAndOne) {
  EXPECT_EQ(unitFromRaw(0), 0.0f);
  EXPECT_EQ(unitFromRaw(std::numeric_limits<std::uint64_t>::max()), 1.0f);
}

// Computing min + (max - min) * t can miss max through rounding, hence the exact comparisons. Near
// 1e6 neighbouring floats are 0.0625 apart, so that range holds few values. The last case runs
// downwards and still maps 0 to min and 1 to max.
TEST(Random, FloatRangeReachesExactlyBothEnds) {
  const float cases[][2] = {{0.1f, 0.3f}, {-5.0f, 5.0f}, {1e6f, 1e6f + 0.5f}, {3.0f, -1.7f}};
  for (const auto& [min, max] : cases) {
    EXPECT_EQ(lerpInclusive(min, max, unitFromRaw(0)), min);
    EXPECT_EQ(lerpInclusive(min, max, unitFromRaw(std::numeric_limits<std::uint64_t>::max())), max);
  }
}

TEST(Random, FloatRangeStaysWithinItsEnds) {
  Random random(3);
  for (int i = 0; i < 10000; ++i) {
    const float value = random.range(0.1f, 0.3f);
    ASSERT_GE(value, 0.1f);
    ASSERT_LE(value, 0.3f);
  }
}

TEST(Random, SameSeedGivesTheSameSequence) {
  // Takes the generator by reference, so each call advances the caller's state; a must be seeded
  // again before it can repeat its first 40 draws.
  const auto draw = [](Random& random) {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(static_cast<float>(random.range(0, 1000)));
      values.push_back(random.value01());
    }
    return values;
  };
  Random a(12345);
  Random b(12345);
  Random other(54321);
  const std::vector<float> first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(other));
  a.seed(12345);
  EXPECT_EQ(draw(a), first);
}

TEST(Random, UnseededInstancesDiffer) {
  Random a;
  Random b;
  std::vector<int> first;
  std::vector<int> second;
  for (int i = 0; i < 8; ++i) {
    first.push_back(a.range(0, 1 << 30));
    second.push_back(b.range(0, 1 << 30));
  }
  EXPECT_NE(first, second);
}

// Saved replays depend on these numbers; a change here means the sequence changed.
TEST(Random, SequenceForASeedIsFixed) {
  Random random(42);
  std::vector<int> values;
  for (int i = 0; i < 6; ++i) values.push_back(random.range(0, 1000));
  EXPECT_EQ(values, (std::vector<int>{406, 824, 450, 662, 381, 428}));
}

TEST(Random, PointsInsideTheSphereFillTheBallEvenly) {
  Random random(5);
  constexpr int kPoints = 20000;
  int withinHalfRadius = 0;
  // A radius drawn uniformly would put about half the points within 0.5 instead of an eighth. With
  // 20000 points about 2500 are expected there, and the tolerance of 0.015 allows 300 either way,
  // over six standard deviations.
  for (int i = 0; i < kPoints; ++i) {
    const auto [x, y, z] = random.insideUnitSphere();
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                    static_cast<double>(z) * z);
    ASSERT_LE(length, 1.0);
    if (length <= 0.5) ++withinHalfRadius;
  }
  // A ball of half the radius holds an eighth of the volume.
  EXPECT_NEAR(static_cast<double>(withinHalfRadius) / kPoints, 0.125, 0.015);
}

}  // namespace
}  // namespace engine
