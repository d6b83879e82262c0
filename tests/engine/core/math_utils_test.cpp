/*
 * Tests the small math helpers that movement and animation build on: stepping, damping, wrapping,
 * rounding, angles, interpolation and boxes. Tables of parameterised cases cover the plain
 * functions, while loops over simulated frames cover smoothDamp, whose velocity argument is
 * updated by each call and must be handed to the next. Comparisons use a tolerance where rounding
 * is expected and exact equality where a function promises to land on a value. Random tests use
 * fixed seeds, so a failure can be repeated.
 */
#include "engine/core/math/math_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/math/bounds.h"

namespace engine {
namespace {

// Compares axis by axis, so the tolerance applies to each coordinate and not to the distance.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct MoveCase {
  Vec3 current;
  Vec3 target;
  float maxDelta;
  Vec3 expected;
};

class MoveTowardsCase : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowardsCase, StepsAlongTheLineToTheTarget) {
  const MoveCase& c = GetParam();
  expectNear(moveTowards(c.current, c.target, c.maxDelta), c.expected);
}

// From the origin to {3, 4, 0} is 5 units, so a step of 2.5 goes halfway. A negative step moves
// away from the target: from x = 1 with the target at 2, a step of -1 ends at 0. When both points
// coincide there is no direction to move in, and the point stays.
INSTANTIATE_TEST_SUITE_P(MoveTowards, MoveTowardsCase,
                         testing::Values(MoveCase{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
                                         MoveCase{{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
                                         MoveCase{{1, 1, 1}, {1, 1, 5}, 1, {1, 1, 2}},
                                         MoveCase{{1, 0, 0}, {2, 0, 0}, -1, {0, 0, 0}},
                                         MoveCase{{2, 2, 2}, {2, 2, 2}, -1, {2, 2, 2}}));

TEST(MoveTowards, LandsExactlyOnTheTargetWhenWithinOneStep) {
  const Vec3 target{0.1f, 0.7f, -0.3f};
  // Compared exactly: within one step the result must be the target itself, not a sum that rounds
  // close to it. A distance equal to the step, 5 against 5, counts as within.
  EXPECT_EQ(moveTowards(Vec3{0.2f, 0.5f, -0.1f}, target, 1.0f), target);
  EXPECT_EQ(moveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 5.0f), (Vec3{3, 4, 0}));
  EXPECT_EQ(moveTowards(Vec2{0.2f, 0.5f}, Vec2{0.1f, 0.7f}, 1.0f), (Vec2{0.1f, 0.7f}));
  EXPECT_EQ(moveTowards(0.2f, 0.7f, 0.5f), 0.7f);
}

TEST(MoveTowards, MovesTwoDimensionalPointsByTheStepLength) {
  // {6, 8} is 10 units away, so a step of 5 covers half of it.
  const Vec2 moved = moveTowards(Vec2{0, 0}, Vec2{6, 8}, 5.0f);
  EXPECT_NEAR(moved.x, 3, 1e-5f);
  EXPECT_NEAR(moved.y, 4, 1e-5f);
  EXPECT_FLOAT_EQ(moveTowards(10.0f, 0.0f, 4.0f), 6.0f);
}

TEST(SmoothDamp, FollowsTheCriticallyDampedCurve) {
  // The exact solution from rest: x(t) = 1 - (1 + w t) e^(-w t) with w = 2 / smoothTime.
  const float smoothTime = 0.5f;
  const float dt = 1.0f / 240;
  float value = 0;
  float velocity = 0;
  // 240 frames of 1/240 s cover one second, so w t runs up to 4, where the curve stands at about
  // 0.908. The tolerance leaves room for the difference between stepping and the exact solution.
  for (int frame = 1; frame <= 240; ++frame) {
    value = smoothDamp(value, 1.0f, velocity, smoothTime, dt);
    const float wt = 2.0f / smoothTime * dt * static_cast<float>(frame);
    EXPECT_NEAR(value, 1 - (1 + wt) * std::exp(-wt), 2e-3f) << "frame " << frame;
  }
}

TEST(SmoothDamp, ApproachesWithoutEverPassingTheTarget) {
  Vec3 value{0, 0, 0};
  Vec3 velocity;
  const Vec3 target{10, -5, 2};
  float previousDistance = (target - value).length();
  for (int frame = 0; frame < 600; ++frame) {
    value = smoothDamp(value, target, velocity, 0.3f, 1.0f / 60);
    const float distance = (target - value).length();
    EXPECT_LE(distance, previousDistance + 1e-6f);
    // The start is the origin, so the remaining way points along the target until it is reached. A
    // clearly negative dot product would mean the value had gone past.
    EXPECT_GE((target - value).dot(target), -1e-4f) << "passed the target at frame " << frame;
    previousDistance = distance;
  }
  expectNear(value, target, 1e-3f);
  expectNear(velocity, {}, 1e-3f);
}

TEST(SmoothDamp, StopsOnTheTargetWhenALongFrameWouldCarryItPast) {
  Vec3 velocity{100, 0, 0};
  // At 100 units a second for 0.5 s the value would run far beyond 10. It must stop on the target
  // exactly, and the velocity must drop to zero so that the next call does not carry it on.
  EXPECT_EQ(smoothDamp(Vec3{0, 0, 0}, Vec3{10, 0, 0}, velocity, 0.3f, 0.5f), (Vec3{10, 0, 0}));
  EXPECT_EQ(velocity, Vec3{});

  float speed = 100;
  EXPECT_EQ(smoothDamp(0.0f, 10.0f, speed, 0.3f, 0.5f), 10.0f);
  EXPECT_EQ(speed, 0.0f);
}

TEST(SmoothDamp, NeverMovesFasterThanMaxSpeed) {
  const float maxSpeed = 5;
  const float dt = 1.0f / 60;
  Vec3 value;
  Vec3 velocity;
  for (int frame = 0; frame < 300; ++frame) {
    // The target is far enough away for the speed limit to stay in force throughout.
    const Vec3 next = smoothDamp(value, Vec3{1000, 0, 0}, velocity, 0.2f, dt, maxSpeed);
    // The factor 1.001 allows for rounding in the division by dt.
    EXPECT_LE((next - value).length() / dt, maxSpeed * 1.001f) << "frame " << frame;
    value = next;
  }
  // 300 frames of 1/60 s at speed 5 could cover 25 units. Asking for more than 22.5 stops a
  // version that hardly moves from passing.
  EXPECT_GT(value.x, 0.9f * maxSpeed * 300 * dt);
}

TEST(SmoothDamp, LeavesEverythingAloneWhenNoTimePasses) {
  Vec3 velocity{1, 2, 3};
  // With dt = 0 any division by the time step would give infinity or NaN, so position and velocity
  // must both come back unchanged.
  EXPECT_EQ(smoothDamp(Vec3{4, 5, 6}, Vec3{0, 0, 0}, velocity, 0.3f, 0.0f), (Vec3{4, 5, 6}));
  EXPECT_EQ(velocity, (Vec3{1, 2, 3}));
}

// Runs the float and vector forms side by side with the same inputs, speed limit included. They
// are compared every frame, as a small difference would otherwise feed into the following calls.
TEST(SmoothDamp, MovesFloatsAsItMovesOneAxisOfAVector) {
  float scalar = 3;
  float scalarVelocity = -1;
  Vec3 vector{3, 0, 0};
  Vec3 vectorVelocity{-1, 0, 0};
  for (int frame = 0; frame < 90; ++frame) {
    scalar = smoothDamp(scalar, -2.0f, scalarVelocity, 0.25f, 1.0f / 30, 4.0f);
    vector = smoothDamp(vector, Vec3{-2, 0, 0}, vectorVelocity, 0.25f, 1.0f / 30, 4.0f);
    ASSERT_NEAR(scalar, vector.x, 1e-5f) << "frame " << frame;
    ASSERT_NEAR(scalarVelocity, vectorVelocity.x, 1e-5f) << "frame " << frame;
  }
}

struct WaveCase {
  float t;
  float length;
  float expected;
};

class PingPongCase : public testing::TestWithParam<WaveCase> {};

TEST_P(PingPongCase, RisesToLengthAndFallsBack) {
  const WaveCase& c = GetParam();
  EXPECT_NEAR(pingPong(c.t, c.length), c.expected, 1e-5f) << "t " << c.t;
}

// For length 3 the wave repeats every 6: at 4 it has come back down to 2, and 7.5 is the same as
// 1.5. Negative times mirror positive ones, so -4 also gives 2. A length of zero or less gives 0.
INSTANTIATE_TEST_SUITE_P(PingPong, PingPongCase,
                         testing::Values(WaveCase{0, 3, 0}, WaveCase{1, 3, 1}, WaveCase{3, 3, 3},
                                         WaveCase{4, 3, 2}, WaveCase{6, 3, 0},
                                         WaveCase{7.5f, 3, 1.5f}, WaveCase{-1, 3, 1},
                                         WaveCase{-4, 3, 2}, WaveCase{2.5f, 0, 0},
                                         WaveCase{2.5f, -1, 0}));

class RepeatCase : public testing::TestWithParam<WaveCase> {};

TEST_P(RepeatCase, WrapsIntoTheInterval) {
  const WaveCase& c = GetParam();
  EXPECT_NEAR(repeat(c.t, c.length), c.expected, 1e-5f) << "t " << c.t;
}

// Negative times wrap upwards and do not mirror: -1 with length 3 gives 2. 725 less two turns of
// 360 is 5. Zero length gives 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(Repeat, RepeatCase,
                         testing::Values(WaveCase{5, 3, 2}, WaveCase{-1, 3, 2}, WaveCase{6, 3, 0},
                                         WaveCase{-3, 3, 0}, WaveCase{0.25f, 1, 0.25f},
                                         WaveCase{725, 360, 5}, WaveCase{1, 0, 0}));

TEST(Repeat, StaysBelowLengthForTimesJustUnderAMultiple) {
  // Adding 360 to -1e-9f rounds to 360 itself in float, which lies outside the half-open interval.
  // The positive case sits just below 3, twice its length of 1.5. A result equal to the length
  // would break callers that use it as an index or phase.
  for (const float t : {-1e-9f, -1e-7f, std::nextafter(3.0f, 0.0f), -360.00002f}) {
    const float r = repeat(t, t > 0 ? 1.5f : 360.0f);
    EXPECT_GE(r, 0) << "t " << t;
    EXPECT_LT(r, t > 0 ? 1.5f : 360.0f) << "t " << t;
  }
}

struct RoundCase {
  float value;
  float expected;
};

class RoundHalfToEvenCase : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfToEvenCase, RoundsTiesToTheEvenNeighbour) {
  const RoundCase& c = GetParam();
  const float rounded = roundHalfToEven(c.value);
  EXPECT_EQ(rounded, c.expected) << "value " << c.value;
  // 0.0f == -0.0f is true, so the equality check above cannot see a lost sign; signbit can.
  EXPECT_EQ(std::signbit(rounded), std::signbit(c.expected)) << "value " << c.value;
}

// Ties go to the even side: 2.5 falls to 2 while 3.5 rises to 4. Small negative values round to
// negative zero.
INSTANTIATE_TEST_SUITE_P(
    RoundHalfToEven, RoundHalfToEvenCase,
    testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2}, RoundCase{3.5f, 4},
                    RoundCase{-0.5f, -0.0f}, RoundCase{-1.5f, -2}, RoundCase{-2.5f, -2},
                    RoundCase{2.4f, 2}, RoundCase{2.6f, 3}, RoundCase{-2.6f, -3},
                    RoundCase{-0.2f, -0.0f}, RoundCase{0, 0},
                    // Traps for floor(x + 0.5): the sum rounds up to the next integer.
                    RoundCase{0.49999997f, 0}, RoundCase{8388609.0f, 8388609.0f},
                    RoundCase{1e20f, 1e20f}));

struct AngleCase {
  Vec2 from;
  Vec2 to;
  float expectedDegrees;
};

class UnsignedAngleCase : public testing::TestWithParam<AngleCase> {};

TEST_P(UnsignedAngleCase, MeasuresTheAngleBetweenDirections) {
  const AngleCase& c = GetParam();
  // Measured in both directions, because an unsigned angle must not depend on the order of its
  // arguments.
  EXPECT_NEAR(unsignedAngle(c.from, c.to), c.expectedDegrees, 1e-4f);
  EXPECT_NEAR(unsignedAngle(c.to, c.from), c.expectedDegrees, 1e-4f);
}

// The pair {1, 0} and {1, 1e-4f} is about 0.0001 radians apart. Its cosine rounds to 1 in float,
// so an arccosine of a float dot product would report 0. A zero vector, or one as short as 1e-20f,
// has no usable direction and gives 0.
INSTANTIATE_TEST_SUITE_P(
    UnsignedAngle, UnsignedAngleCase,
    testing::Values(AngleCase{{1, 0}, {0, 1}, 90}, AngleCase{{1, 0}, {0, -1}, 90},
                    AngleCase{{1, 0}, {-1, 0}, 180}, AngleCase{{1, 0}, {1, 0}, 0},
                    AngleCase{{1, 0}, {1, 1}, 45}, AngleCase{{2, 0}, {0, -5}, 90},
                    AngleCase{{-3, 3}, {1, 0}, 135}, AngleCase{{1, 0}, {1, 1e-4f}, 0.0057295779f},
                    AngleCase{{0, 0}, {1, 0}, 0}, AngleCase{{1e-20f, 0}, {0, 1}, 0}));

struct DeltaAngleCase {
  float current;
  float target;
  float expected;
};

class DeltaAngleCases : public testing::TestWithParam<DeltaAngleCase> {};

TEST_P(DeltaAngleCases, TakesTheShortestTurnWithAHalfTurnCountedPositive) {
  const DeltaAngleCase& c = GetParam();
  EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f);
}

// Results lie above -180 and up to 180 inclusive, so a half turn is 180 whichever way it is asked
// for. From 350 to 10 the plain difference is -340, and one full turn more makes it 20. From 0 to
// -190 the shorter way is 170.
INSTANTIATE_TEST_SUITE_P(DeltaAngle, DeltaAngleCases,
                         testing::Values(DeltaAngleCase{0, 90, 90}, DeltaAngleCase{90, 0, -90},
                                         DeltaAngleCase{350, 10, 20}, DeltaAngleCase{10, 350, -20},
                                         DeltaAngleCase{0, 180, 180}, DeltaAngleCase{180, 0, 180},
                                         DeltaAngleCase{0, -180, 180}, DeltaAngleCase{0, 540, 180},
                                         DeltaAngleCase{0, -190, 170}, DeltaAngleCase{720, 1, 1},
                                         DeltaAngleCase{-45, 45, 90}));

TEST(ClampLength, ShortensOnlyVectorsLongerThanTheLimit) {
  expectNear(clampLength({3, 4, 0}, 2.5f), {1.5f, 2, 0});
  expectNear(clampLength({0, -10, 0}, 1), {0, -1, 0});
  // A vector exactly at the limit, or below it, comes back unchanged, hence the exact comparison.
  EXPECT_EQ(clampLength({3, 4, 0}, 5), (Vec3{3, 4, 0}));
  EXPECT_EQ(clampLength({3, 4, 0}, 10), (Vec3{3, 4, 0}));
  // Zero length must not lead to a division by zero, and a negative limit acts like a limit of
  // zero.
  EXPECT_EQ(clampLength({0, 0, 0}, 0), Vec3{});
  EXPECT_EQ(clampLength({3, 4, 0}, -1), Vec3{});
}

TEST(Sign, CountsZeroAsPositive) {
  EXPECT_EQ(sign(0.0f), 1);
  // Negative zero also counts as positive, so the sign has to come from a comparison and not from
  // the sign bit.
  EXPECT_EQ(sign(-0.0f), 1);
  EXPECT_EQ(sign(2.5f), 1);
  EXPECT_EQ(sign(-0.1f), -1);
}

TEST(Lerp, ClampsTWhileLerpUnclampedExtrapolates) {
  // With t = 1.5 the formula gives 2 + 2 * 1.5 = 5, which lerpUnclamped returns and lerp holds at
  // 4.
  EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(lerp(2, 4, -1), 2);
  EXPECT_FLOAT_EQ(lerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(lerpUnclamped(2, 4, -1), 0);
  expectNear(lerp(Vec3{0, 0, 0}, Vec3{2, -4, 8}, 0.5f), {1, -2, 4});
  expectNear(lerp(Vec3{0, 0, 0}, Vec3{2, -4, 8}, 3), {2, -4, 8});
  expectNear(lerpUnclamped(Vec3{0, 0, 0}, Vec3{2, -4, 8}, -0.5f), {-1, 2, -4});
}

TEST(Lerp, EndsExactlyOnB) {
  // a + (b - a) * t misses b by a rounding step for many pairs; tweens must land on b.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> anywhere(-1000, 1000);
  for (int i = 0; i < 1000; ++i) {
    const float a = anywhere(random);
    const float b = anywhere(random);
    ASSERT_EQ(lerp(a, b, 1), b) << a << " -> " << b;
    // Mixing a and b across the axes tests both directions of the pair in one call.
    ASSERT_EQ(lerp(Vec3{a, b, a}, Vec3{b, a, b}, 1), (Vec3{b, a, b}));
  }
}

struct InverseLerpCase {
  float a;
  float b;
  float value;
  float expected;
};

TEST(InverseLerp, FindsTheClampedFractionBetweenTwoValues) {
  // The fraction is (value - a) / (b - a), which also works when a is the larger: for 4, 2 and 3
  // it is -1 / -2 = 0.5. Equal ends leave nothing to divide by and give 0.
  constexpr InverseLerpCase kCases[] = {{2, 4, 3, 0.5f}, {2, 4, 5, 1}, {2, 4, 1, 0},
                                        {4, 2, 3, 0.5f}, {4, 2, 2, 1}, {3, 3, 3, 0}};
  for (const InverseLerpCase& c : kCases) {
    EXPECT_FLOAT_EQ(inverseLerp(c.a, c.b, c.value), c.expected)
        << c.value << " between " << c.a << " and " << c.b;
  }
}

TEST(ApproximatelyEqual, TreatsPointsWithinAHundredThousandthOfAUnitAsEqual) {
  const Vec3 a{1, 2, 3};
  EXPECT_TRUE(approximatelyEqual(a, a));
  EXPECT_TRUE(approximatelyEqual(a, a + Vec3{0, 0.9e-5f, 0}));
  // The distance is what counts. Three offsets of 0.5e-5 make about 0.87e-5, within the limit.
  // Three of 0.7e-5 make about 1.21e-5 and fail, although each axis alone would pass.
  EXPECT_TRUE(approximatelyEqual(a, a + Vec3{0.5e-5f, 0.5e-5f, 0.5e-5f}));
  EXPECT_FALSE(approximatelyEqual(a, a + Vec3{1.1e-5f, 0, 0}));
  EXPECT_FALSE(approximatelyEqual(a, a + Vec3{0.7e-5f, 0.7e-5f, 0.7e-5f}));
}

TEST(Bounds, KnowsItsCornersAndSize) {
  // Built from a centre and half sizes: x runs from 1 - 2 = -1 to 1 + 2 = 3, and the full size is
  // 4.
  const Bounds b{{1, 2, 4}, {2, 0.5f, 3}};
  EXPECT_EQ(b.min(), (Vec3{-1, 1.5f, 1}));
  EXPECT_EQ(b.max(), (Vec3{3, 2.5f, 7}));
  EXPECT_EQ(b.size(), (Vec3{4, 1, 6}));
}

TEST(Bounds, IsBuiltFromCornersInEitherOrder) {
  const Bounds expected{{1, 2, 4}, {2, 2, 2}};
  EXPECT_EQ(Bounds::fromMinMax({-1, 0, 2}, {3, 4, 6}), expected);
  // Only x and z are swapped here, so the corners must be sorted axis by axis and not as whole
  // points.
  EXPECT_EQ(Bounds::fromMinMax({3, 0, 6}, {-1, 4, 2}), expected);
}

TEST(Bounds, ContainsItsFacesButNothingBeyond) {
  const Bounds b = Bounds::fromMinMax({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.contains({1, 1, 1}));
  EXPECT_TRUE(b.contains({0, 0, 0}));
  EXPECT_TRUE(b.contains({2, 2, 2}));
  EXPECT_TRUE(b.contains({2, 0, 1}));
  EXPECT_FALSE(b.contains({2.001f, 1, 1}));
  EXPECT_FALSE(b.contains({1, -0.001f, 1}));
  EXPECT_FALSE(b.contains({1, 1, 3}));
}

TEST(Bounds, GrowsJustEnoughToHoldAPointOrABox) {
  Bounds b = Bounds::fromMinMax({0, 0, 0}, {1, 1, 1});
  // A point already inside must leave the box as it was.
  b.encapsulate(Vec3{0.5f, 0.5f, 0.5f});
  EXPECT_EQ(b, Bounds::fromMinMax({0, 0, 0}, {1, 1, 1}));
  b.encapsulate(Vec3{3, -1, 0.5f});
  EXPECT_EQ(b.min(), (Vec3{0, -1, 0}));
  EXPECT_EQ(b.max(), (Vec3{3, 1, 1}));
  // This box spans -1 to 1 in x and y and 4 to 6 in z. Only the lower x and the upper z lie
  // outside the current box, so only those two limits move.
  b.encapsulate(Bounds{{0, 0, 5}, {1, 1, 1}});
  EXPECT_EQ(b.min(), (Vec3{-1, -1, 0}));
  EXPECT_EQ(b.max(), (Vec3{3, 1, 6}));
}

TEST(Bounds, ContainsEveryPointItWasGrownAround) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> anywhere(-100, 100);
  const auto point = [&] { return Vec3{anywhere(random), anywhere(random), anywhere(random)}; };
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<Vec3> points{point()};
    Bounds b{points[0]};
    for (int i = 0; i < 20; ++i) {
      points.push_back(point());
      b.encapsulate(points.back());
    }
    // Each point is checked after all the growing is done. Later growth must not shave a face by a
    // rounding step and so lose a point that was inside before.
    for (const Vec3& p : points) ASSERT_TRUE(b.contains(p)) << p.x << ", " << p.y << ", " << p.z;
  }
}

}  // namespace
}  // namespace engine
