#include "engine/core/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void expectNearVec3(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

constexpr Vec3 kProbes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.8f, 0.5f}};

class QuaternionEulerRoundTrip : public testing::TestWithParam<Vec3> {};

TEST_P(QuaternionEulerRoundTrip, RebuildsTheSameRotationFromItsEulerAngles) {
  const Quaternion q = Quaternion::fromEuler(GetParam());
  const Vec3 euler = q.toEuler();
  const Quaternion rebuilt = Quaternion::fromEuler(euler);
  for (const Vec3& v : kProbes) expectNearVec3(rebuilt.rotate(v), q.rotate(v), 2e-5f);
  for (const float angle : {euler.x, euler.y, euler.z}) {
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
  }
}

// Includes angles at and within a hair of the poles (x = +-90), where only y - z or
// y + z is defined and the general formula loses precision.
INSTANTIATE_TEST_SUITE_P(Quaternion, QuaternionEulerRoundTrip,
                         testing::Values(Vec3{0, 0, 0}, Vec3{0, 0, 90}, Vec3{30, 45, 60},
                                         Vec3{-30, 200, 10}, Vec3{0, 180, 0}, Vec3{180, 0, 0},
                                         Vec3{45, 0, 359.5f}, Vec3{270, 15, 0}, Vec3{90, 30, 10},
                                         Vec3{-90, 10, 50}, Vec3{89.9f, 20, 30},
                                         Vec3{-89.99f, 120, -70}, Vec3{90.01f, -45, 200},
                                         Vec3{89.75f, 163, 106}, Vec3{-450.25f, 112.9f, -120.1f},
                                         Vec3{720, -540, 1000}));

class QuaternionCanonicalEuler : public testing::TestWithParam<Vec3> {};

TEST_P(QuaternionCanonicalEuler, ReadsBackTheAnglesItWasBuiltFrom) {
  expectNearVec3(Quaternion::fromEuler(GetParam()).toEuler(), GetParam(), 1e-3f);
}

// Away from the poles, x in [0, 90) and y, z in [0, 360) is the one triple for a rotation.
INSTANTIATE_TEST_SUITE_P(Quaternion, QuaternionCanonicalEuler,
                         testing::Values(Vec3{10, 20, 30}, Vec3{0, 0, 90}, Vec3{0, 270, 0},
                                         Vec3{45, 135, 225}, Vec3{80, 5, 355},
                                         Vec3{0.5f, 359, 180}));

struct RotationCase {
  Vec3 euler;
  Vec3 v;
  Vec3 expected;
};

class QuaternionRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(QuaternionRotation, TurnsZFirstThenXThenY) {
  const RotationCase& c = GetParam();
  expectNearVec3(Quaternion::fromEuler(c.euler).rotate(c.v), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Quaternion, QuaternionRotation,
    testing::Values(RotationCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                    RotationCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                    RotationCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                    // z takes x to y, then x takes y to z; the other order would leave x alone.
                    RotationCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
                    // z leaves z alone, then x takes it to -y, then y leaves -y alone.
                    RotationCase{{90, 90, 90}, {0, 0, 1}, {0, -1, 0}},
                    RotationCase{{0, 0, 180}, {1, 2, 3}, {-1, -2, 3}}));

TEST(Quaternion, SlerpHalfwayTurnsHalfTheAngle) {
  const Quaternion quarterTurn = Quaternion::fromEuler({0, 0, 90});
  const Quaternion half = slerp(Quaternion::identity(), quarterTurn, 0.5f);
  const float r = std::sqrt(0.5f);
  expectNearVec3(half.rotate({1, 0, 0}), {r, r, 0});
  expectNearVec3(slerp(Quaternion::identity(), quarterTurn, 0.25f).rotate({1, 0, 0}),
                 {std::cos(0.3926991f), std::sin(0.3926991f), 0});
}

TEST(Quaternion, SlerpTakesTheShorterArcAndClampsT) {
  const Quaternion quarterTurn = Quaternion::fromEuler({0, 0, 90});
  const Quaternion sameTurnNegated{-quarterTurn.x, -quarterTurn.y, -quarterTurn.z, -quarterTurn.w};
  const float r = std::sqrt(0.5f);
  expectNearVec3(slerp(Quaternion::identity(), sameTurnNegated, 0.5f).rotate({1, 0, 0}), {r, r, 0});
  expectNearVec3(slerp(Quaternion::identity(), quarterTurn, 2.0f).rotate({1, 0, 0}), {0, 1, 0});
  expectNearVec3(slerp(Quaternion::identity(), quarterTurn, -1.0f).rotate({1, 0, 0}), {1, 0, 0});
}

TEST(Quaternion, ParentTimesChildAppliesTheChildFirst) {
  const Quaternion parent = Quaternion::fromEuler({0, 0, 90});
  const Quaternion child = Quaternion::fromEuler({90, 0, 0});
  // Child takes z to -y, then parent takes -y to x; the reverse order would give -y.
  expectNearVec3((parent * child).rotate({0, 0, 1}), {1, 0, 0});
  for (const Vec3& v : kProbes) {
    expectNearVec3((parent * child).rotate(v), parent.rotate(child.rotate(v)));
  }
}

TEST(Quaternion, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::fromEuler({30, 45, 60});
  for (const Vec3& v : kProbes) expectNearVec3(q.inverse().rotate(q.rotate(v)), v);
}

}  // namespace
}  // namespace engine
