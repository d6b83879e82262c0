/*
 * Pins down the easing curves by value and by the properties they share. Known points are compared
 * with results worked by hand, then whole families are swept for exact ends, scaling with
 * duration, symmetry and in/out mirroring. The flash eases get their own tests, because they read
 * the two tuning arguments as a flash count and a decay instead of an overshoot or amplitude and a
 * period. The rest covers names and stored numbers, and holds the fast variant to the general
 * function's results.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// This relies on InOutFlash being the last enumerator and on the values running from 0 without
// gaps. An ease added after it would be left out of the sweeps below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

std::vector<Ease> allEases() {
  std::vector<Ease> eases;
  for (int i = 0; i < kEaseCount; ++i) eases.push_back(static_cast<Ease>(i));
  return eases;
}

// gtest builds test names from this, so the names must be unique, not empty and made of characters
// an identifier may hold; enumerator names are.
std::string nameOf(const testing::TestParamInfo<Ease>& info) {
  return std::string(easeName(info.param));
}

// An ease, the fraction of its duration that has passed, and the value expected there.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EaseAtKnownPoints : public testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, MatchesTheFormulaWorkedByHand) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(easeToUnit(p.ease, p.t), p.expected, 1e-5f) << easeName(p.ease) << " at " << p.t;
}

// Two samples by hand: InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, and
// InOutQuad at 0.25 is half of InQuad at 0.5, so 0.125. The OutBounce points at 0.25, 0.5, 0.8 and
// 0.95 fall on its four separate arcs, so a slip in one arc's constants shows. Unset has to act
// like Linear.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseAtKnownPoints,
    testing::Values(
        EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::Unset, 0.3f, 0.3f},
        EasePoint{Ease::InSine, 0.5f, 0.29289322f}, EasePoint{Ease::OutSine, 0.5f, 0.70710678f},
        EasePoint{Ease::InOutSine, 0.25f, 0.14644661f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
        EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
        EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuart, 0.5f, 0.9375f},
        EasePoint{Ease::InOutQuart, 0.25f, 0.03125f}, EasePoint{Ease::InQuint, 0.5f, 0.03125f},
        EasePoint{Ease::OutQuint, 0.5f, 0.96875f}, EasePoint{Ease::InOutQuint, 0.25f, 0.015625f},
        EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
        EasePoint{Ease::InOutExpo, 0.25f, 0.015625f}, EasePoint{Ease::InCirc, 0.5f, 0.1339746f},
        EasePoint{Ease::OutCirc, 0.5f, 0.8660254f}, EasePoint{Ease::InOutCirc, 0.25f, 0.0669873f},
        EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
        EasePoint{Ease::InOutBack, 0.25f, -0.0996818f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
        EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::OutBounce, 0.25f, 0.47265625f},
        EasePoint{Ease::OutBounce, 0.8f, 0.94f}, EasePoint{Ease::OutBounce, 0.95f, 0.98453125f},
        EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f},
        // Elastic with the default amplitude 1.70158 and period 0.3 (0.45 for InOut).
        EasePoint{Ease::OutElastic, 0.1f, 1.8461398f},
        EasePoint{Ease::OutElastic, 0.5f, 0.9783663f},
        EasePoint{Ease::InElastic, 0.5f, -0.0528837f}, EasePoint{Ease::InElastic, 0.9f, 0.3461398f},
        EasePoint{Ease::InOutElastic, 0.1f, -0.0023089f},
        EasePoint{Ease::InOutElastic, 0.9f, 0.9970128f}));

TEST(Ease, ElasticBelowUnitAmplitudeSwingsByExactlyOne) {
  // Amplitudes under 1 are raised to 1, where the phase is a quarter period: the curve
  // crosses 1 at t = 0.075 and peaks at 1 + 2^-1.5 a quarter period later.
  EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.075f, 1, 0.5f), 1.0f, 1e-6f);
  // With the default period of 0.3 the sine's angle here is (0.15 - 0.075) * 2 pi / 0.3, a quarter
  // turn, so the swing is the bare decay factor 2^-1.5 = 0.3535534.
  EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.15f, 1, 0.5f), 1.3535534f, 1e-5f);
}

TEST(Ease, ElasticPeriodIsInTheUnitsOfTheDuration) {
  for (const Ease ease : {Ease::InElastic, Ease::OutElastic}) {
    for (const float t : {0.1f, 0.37f, 0.8f}) {
      // A period of 0.6 over a duration of 2 is the same share as the default 0.3 over 1, so the
      // curves must agree.
      EXPECT_NEAR(evaluateEase(ease, 2 * t, 2, kDefaultEaseOvershoot, 0.6f), easeToUnit(ease, t),
                  1e-5f);
    }
  }
  // InOut has its own default share, 0.45, and 1.8 / 4 gives just that.
  EXPECT_NEAR(evaluateEase(Ease::InOutElastic, 1.2f, 4, kDefaultEaseOvershoot, 1.8f),
              easeToUnit(Ease::InOutElastic, 0.3f), 1e-5f);
  // The counter-check: over a duration of 1, a period of 0.6 is twice the default and must give a
  // visibly different value, or the argument would be going unused.
  EXPECT_GT(std::abs(evaluateEase(Ease::OutElastic, 0.2f, 1, kDefaultEaseOvershoot, 0.6f) -
                     easeToUnit(Ease::OutElastic, 0.2f)),
            0.01f);
}

TEST(Ease, BackOvershootIsAdjustable) {
  // Without overshoot the curve is plain t cubed, 0.5^3 = 0.125.
  EXPECT_NEAR(evaluateEase(Ease::InBack, 0.5f, 1, 0), 0.125f, 1e-6f);
  // In general it is t^2 * ((s + 1) * t - s); with s = 3 this gives 0.25 * (2 - 3) = -0.25, a dip
  // below the start.
  EXPECT_NEAR(evaluateEase(Ease::InBack, 0.5f, 1, 3), 0.25f * (4 * 0.5f - 3), 1e-6f);
}

class EveryEase : public testing::TestWithParam<Ease> {};

// The ends are compared exactly, not within a tolerance, so that a finished tween lands on its
// target value with no rounding left over.
TEST_P(EveryEase, StartsAtZeroAndEndsExactlyAtOne) {
  const Ease ease = GetParam();
  EXPECT_EQ(evaluateEase(ease, 0, 2.5f), 0);
  EXPECT_EQ(evaluateEase(ease, 2.5f, 2.5f), 1);
  EXPECT_EQ(easeToUnit(ease, 0), 0);
  EXPECT_EQ(easeToUnit(ease, 1), 1);
}

TEST_P(EveryEase, HoldsItsEndsOutsideTheDuration) {
  const Ease ease = GetParam();
  EXPECT_EQ(evaluateEase(ease, -1, 2), 0);
  EXPECT_EQ(evaluateEase(ease, 3, 2), 1);
  // Both ends apply here, as the time is at the start and at the end at once; the end must win,
  // and no division by zero may leak out.
  EXPECT_EQ(evaluateEase(ease, 0, 0), 1) << "a zero-length tween is already finished";
}

TEST_P(EveryEase, ScalesWithTheDuration) {
  const Ease ease = GetParam();
  for (const float t : {0.1f, 0.45f, 0.7f}) {
    // For the elastic eases this also means that the default period grows with the duration; a
    // fixed 0.3 would fail at duration 3.
    EXPECT_NEAR(evaluateEase(ease, 3 * t, 3), easeToUnit(ease, t), 1e-5f) << "t " << t;
  }
}

TEST_P(EveryEase, HasANameThatParsesBackToIt) {
  const Ease ease = GetParam();
  ASSERT_FALSE(easeName(ease).empty());
  // The name and the stored number must each lead back to the same ease, as data may hold either.
  EXPECT_EQ(parseEase(easeName(ease)), ease);
  EXPECT_EQ(easeFromStoredValue(static_cast<int>(ease)), ease);
}

// With their default settings the flash eases make a single flash, so they end at 1 too.
INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, testing::ValuesIn(allEases()), nameOf);

// The default lets most cases name only their ease; elastic overrides it with an amplitude of 1.
struct MirrorCase {
  Ease ease;
  float overshootOrAmplitude = kDefaultEaseOvershoot;
};

class InOutEase : public testing::TestWithParam<MirrorCase> {};

TEST_P(InOutEase, IsPointSymmetricAboutTheMidpoint) {
  const MirrorCase& c = GetParam();
  const auto f = [&](float t) { return evaluateEase(c.ease, t, 1, c.overshootOrAmplitude); };
  EXPECT_NEAR(f(0.5f), 0.5f, 1e-6f);
  // Points from the first half are enough, since each is compared with its mirror in the second:
  // 0.05 with 0.95, 0.45 with 0.55.
  for (const float t : {0.05f, 0.2f, 0.3f, 0.45f}) {
    EXPECT_NEAR(f(1 - t), 1 - f(t), 1e-5f) << easeName(c.ease) << " at " << t;
  }
}

// Elastic is symmetric only at unit amplitude, where its phase is a quarter period.
INSTANTIATE_TEST_SUITE_P(Ease, InOutEase,
                         testing::Values(MirrorCase{Ease::InOutSine}, MirrorCase{Ease::InOutQuad},
                                         MirrorCase{Ease::InOutCubic}, MirrorCase{Ease::InOutQuart},
                                         MirrorCase{Ease::InOutQuint}, MirrorCase{Ease::InOutExpo},
                                         MirrorCase{Ease::InOutCirc}, MirrorCase{Ease::InOutBack},
                                         MirrorCase{Ease::InOutBounce},
                                         MirrorCase{Ease::InOutElastic, 1}));

struct InOutPair {
  Ease in;
  Ease out;
  float overshootOrAmplitude = kDefaultEaseOvershoot;
};

class OutEase : public testing::TestWithParam<InOutPair> {};

TEST_P(OutEase, IsItsInEaseTurnedAround) {
  const InOutPair& c = GetParam();
  for (const float t : {0.05f, 0.2f, 0.5f, 0.8f, 0.95f}) {
    // Turning a curve around means out(t) = 1 - in(1 - t). For Quad at t = 0.2, out is 0.36 and
    // in(0.8) is 0.64.
    EXPECT_NEAR(evaluateEase(c.out, t, 1, c.overshootOrAmplitude),
                1 - evaluateEase(c.in, 1 - t, 1, c.overshootOrAmplitude), 1e-5f)
        << easeName(c.out) << " at " << t;
  }
}

// Elastic needs amplitude 1 here too. At the default amplitude the known points above give
// OutElastic(0.1) = 1.846 but 1 - InElastic(0.9) = 0.654.
INSTANTIATE_TEST_SUITE_P(Ease, OutEase,
                         testing::Values(InOutPair{Ease::InSine, Ease::OutSine},
                                         InOutPair{Ease::InQuad, Ease::OutQuad},
                                         InOutPair{Ease::InCubic, Ease::OutCubic},
                                         InOutPair{Ease::InQuart, Ease::OutQuart},
                                         InOutPair{Ease::InQuint, Ease::OutQuint},
                                         InOutPair{Ease::InExpo, Ease::OutExpo},
                                         InOutPair{Ease::InCirc, Ease::OutCirc},
                                         InOutPair{Ease::InBack, Ease::OutBack},
                                         InOutPair{Ease::InBounce, Ease::OutBounce},
                                         InOutPair{Ease::InElastic, Ease::OutElastic, 1}));

// The flash count travels in the argument that other eases use for overshoot. It counts legs, each
// going from 0 to 1 or back, so 2 is one rise and one fall.
struct FlashPoint {
  Ease ease;
  float flashes;
  float t;
  float expected;
};

class FlashAtKnownPoints : public testing::TestWithParam<FlashPoint> {};

TEST_P(FlashAtKnownPoints, AlternatesBetweenZeroAndOne) {
  const FlashPoint& p = GetParam();
  EXPECT_NEAR(evaluateEase(p.ease, p.t, 1, p.flashes), p.expected, 1e-5f)
      << easeName(p.ease) << " x" << p.flashes << " at " << p.t;
}

// InFlash with 2 legs shows how the shape is applied per leg: at 0.25 the first leg is half done,
// giving 0.5^2 = 0.25; at 0.75 the second is half done and falls, giving 1 - 0.25 = 0.75. A count
// of 0 acts as a single leg.
INSTANTIATE_TEST_SUITE_P(
    Ease, FlashAtKnownPoints,
    testing::Values(
        FlashPoint{Ease::Flash, 2, 0.25f, 0.5f}, FlashPoint{Ease::Flash, 2, 0.5f, 1},
        FlashPoint{Ease::Flash, 2, 0.75f, 0.5f}, FlashPoint{Ease::Flash, 3, 1 / 3.0f, 1},
        FlashPoint{Ease::Flash, 3, 2 / 3.0f, 0}, FlashPoint{Ease::Flash, 3, 0.5f, 0.5f},
        // Fractions of a flash are dropped.
        FlashPoint{Ease::Flash, 2.9f, 0.5f, 1}, FlashPoint{Ease::Flash, 0, 0.4f, 0.4f},
        FlashPoint{Ease::InFlash, 2, 0.25f, 0.25f}, FlashPoint{Ease::InFlash, 2, 0.75f, 0.75f},
        FlashPoint{Ease::OutFlash, 2, 0.25f, 0.75f}, FlashPoint{Ease::OutFlash, 2, 0.75f, 0.25f},
        FlashPoint{Ease::InOutFlash, 2, 0.125f, 0.125f},
        FlashPoint{Ease::InOutFlash, 2, 0.375f, 0.875f}));

class FlashEase : public testing::TestWithParam<Ease> {};

TEST_P(FlashEase, EndsLitAfterAnOddCountAndDarkAfterAnEvenOne) {
  for (int flashes = 1; flashes <= 6; ++flashes) {
    EXPECT_EQ(evaluateEase(GetParam(), 0, 1, static_cast<float>(flashes)), 0);
    // Odd counts end on a rising leg and even ones on a falling leg, so the end value is the count
    // modulo 2.
    EXPECT_NEAR(evaluateEase(GetParam(), 1, 1, static_cast<float>(flashes)), flashes % 2, 1e-6f)
        << flashes << " flashes";
  }
}

TEST_P(FlashEase, StaysBetweenZeroAndOneForAnyDecay) {
  // For flash eases the period argument is the decay. The list goes past 1 to 3 as well, so that
  // an overlarge decay is shown not to push the value out of range.
  for (const float period : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 3.0f}) {
    for (const float flashes : {1.0f, 2.0f, 5.0f}) {
      for (int step = 0; step <= 200; ++step) {
        const float v = evaluateEase(GetParam(), step / 200.0f, 1, flashes, period);
        // An assertion that stops at the first bad value keeps one fault from printing hundreds of
        // failures.
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1);
      }
    }
  }
}

TEST_P(FlashEase, FadesLaterFlashesForAPositiveDecayAndEarlierOnesForANegativeDecay) {
  // Four legs: lit at t = 0.25 and again at t = 0.75.
  const auto litAt = [&](float t, float period) {
    return evaluateEase(GetParam(), t, 1, 4, period);
  };
  EXPECT_NEAR(litAt(0.25f, 0), litAt(0.75f, 0), 1e-6f);
  EXPECT_GT(litAt(0.25f, 0.5f), litAt(0.75f, 0.5f));
  EXPECT_LT(litAt(0.25f, -0.5f), litAt(0.75f, -0.5f));
}

INSTANTIATE_TEST_SUITE_P(Ease, FlashEase,
                         testing::Values(Ease::Flash, Ease::InFlash, Ease::OutFlash,
                                         Ease::InOutFlash),
                         nameOf);

// Scene data holds these integers, so reordering the enumerators or inserting one in the middle
// would silently change the ease of saved tweens. The pairs are spread over the range to catch
// such a shift.
TEST(Ease, KeepsTheNumbersSceneDataStores) {
  const std::pair<int, std::string_view> kStored[] = {
      {0, "Unset"},   {1, "Linear"},      {4, "InOutSine"},  {6, "OutQuad"},
      {17, "InExpo"}, {24, "OutElastic"}, {28, "InOutBack"}, {31, "InOutBounce"},
      {32, "Flash"},  {35, "InOutFlash"}};
  for (const auto& [stored, name] : kStored) {
    ASSERT_TRUE(easeFromStoredValue(stored).has_value()) << stored;
    EXPECT_EQ(easeName(*easeFromStoredValue(stored)), name);
  }
  // Numbers just below and just above the range give no value instead of being cast to an ease
  // that does not exist.
  EXPECT_EQ(easeFromStoredValue(-1), std::nullopt);
  EXPECT_EQ(easeFromStoredValue(kEaseCount), std::nullopt);
}

TEST(Ease, RejectsNamesThatAreNotExactlyAnEnumerator) {
  // Matching is exact: wrong case, a trailing space and a mere prefix such as "In" are all
  // refused.
  for (const std::string_view name : {"", "inoutsine", "InOutSine ", "Bogus", "In"}) {
    EXPECT_EQ(parseEase(name), std::nullopt) << '"' << name << '"';
  }
  EXPECT_TRUE(easeName(static_cast<Ease>(kEaseCount)).empty());
}

}  // namespace
}  // namespace engine

namespace engine {

TEST(EaseFast, GivesTheSameValuesBitForBitAsTheGeneralFunction) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutFlash); ++e) {
    // Steps of 0.005 from -2 to 202 cover -1% to 101% of the duration, so the clamping at both
    // ends is compared too.
    for (int i = -2; i <= 202; ++i) {
      // Dividing by 1.3 rounds, unlike a duration of 1, so a fast version that orders its
      // arithmetic differently can show up.
      const float elapsed = static_cast<float>(i) * 0.005f * 1.3f;
      const Ease ease = static_cast<Ease>(e);
      // Equality without tolerance is the point here. The overshoot and the period of 0 are
      // spelled out and must match what the general function uses when they are omitted.
      EXPECT_EQ(evaluateEaseFast(ease, elapsed, 1.3f, kDefaultEaseOvershoot, 0),
                evaluateEase(ease, elapsed, 1.3f))
          << easeName(ease) << " at " << elapsed;
    }
  }
}

}  // namespace engine
