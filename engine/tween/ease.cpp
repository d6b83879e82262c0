/*
 * Turns elapsed time into an eased fraction and maps eases to and from their names and stored
 * numbers. evaluateEase reduces the time to a fraction u in [0, 1], settles the end points and
 * passes the rest to evaluateUnit, which picks the formula. Out and InOut shapes are mostly
 * mirrored or halved forms of the In shape. The name table and the stored numbers both depend on
 * the enumeration's order.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// Indexed by the enumerator's value, so the order must follow the enumeration.
constexpr std::array<std::string_view, 36> kNames = {
    "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};
// Ties the table to the last enumerator: InOutFlash is 35, so 36 names. Only the count is checked,
// so swapped names still compile, and an ease added after InOutFlash needs this line changed as
// well.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutFlash) + 1);

// Multiplies one factor at a time so that squares and cubes round exactly like the products
// written out in evaluateEaseFast. Another way of computing powers could break the bit-for-bit
// match promised there.
float power(float u, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= u;
  return r;
}

float inPower(float u, int n) { return power(u, n); }
float outPower(float u, int n) { return 1.0f - power(1.0f - u, n); }
float inOutPower(float u, int n) {
  return u < 0.5f ? 0.5f * power(2.0f * u, n) : 1.0f - 0.5f * power(2.0f - 2.0f * u, n);
}

float outBounce(float u) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (u < 1.0f / d) return k * u * u;
  if (u < 2.0f / d) {
    u -= 1.5f / d;
    return k * u * u + 0.75f;
  }
  if (u < 2.5f / d) {
    u -= 2.25f / d;
    return k * u * u + 0.9375f;
  }
  u -= 2.625f / d;
  return k * u * u + 0.984375f;
}
float inBounce(float u) { return 1.0f - outBounce(1.0f - u); }

struct ElasticShape {
  float amplitude;
  float period;  // In units of the duration.
  float phase;   // Shift that makes the curve start at the right value for this amplitude.
};

// Converts the period to a fraction of the duration: 0.6 over 2 seconds becomes 0.3. Amplitudes
// below 1 are raised to 1, because asin is undefined for arguments above 1; the phase p / 4 is
// what the general formula gives for amplitude 1.
ElasticShape elasticShape(float amplitude, float period, float duration, float defaultPeriod) {
  const float p = period > 0 ? period / duration : defaultPeriod;
  if (amplitude < 1) return {1.0f, p, p / 4};
  return {amplitude, p, p / kTwoPi * std::asin(1.0f / amplitude)};
}

// v is time relative to the end of the rise, in [-1, 0].
float elasticRise(const ElasticShape& e, float v) {
  // The phase makes amplitude * sin(phase * 2 pi / period) equal 1, so the rise ends at 1 for v =
  // 0. By the same identity the settle starts at 0.
  return -(e.amplitude * std::exp2(10.0f * v) * std::sin((v - e.phase) * kTwoPi / e.period));
}

// v is time since the start of the settle, in [0, 1].
float elasticSettle(const ElasticShape& e, float v) {
  return e.amplitude * std::exp2(-10.0f * v) * std::sin((v - e.phase) * kTwoPi / e.period) + 1;
}

// Negative while u is below s / (s + 1), which is the pull backwards: with the default overshoot
// that lasts until about u = 0.63. At u = 1 the result is 1 for any s.
float backIn(float u, float s) { return u * u * ((s + 1) * u - s); }

// Flash: floor(overshoot) legs (at least one) alternating 0->1 and 1->0, so an odd count ends
// at 1; period in [-1, 1] fades the legs' height towards the end (positive) or the start
// (negative), and In/Out/InOut shape each leg like the matching quadratic ease.
float flash(Ease ease, float u, float flashes, float decay) {
  // The cap keeps the conversion to int in range, and an infinite or NaN count falls back to one
  // leg.
  const int legs =
      std::isfinite(flashes) ? std::max(1, static_cast<int>(std::min(flashes, 1e6f))) : 1;
  const float scaled = u * static_cast<float>(legs);
  // At u = 1 the scaled value equals the leg count; the min keeps it in the last leg with local =
  // 1. With three legs, u = 0.5 scales to 1.5, which is halfway down leg 1.
  const int leg = std::min(legs - 1, static_cast<int>(scaled));
  const float local = scaled - static_cast<float>(leg);
  float shaped = local;
  if (ease == Ease::InFlash) shaped = inPower(local, 2);
  if (ease == Ease::OutFlash) shaped = outPower(local, 2);
  if (ease == Ease::InOutFlash) shaped = inOutPower(local, 2);
  const float height = leg % 2 == 0 ? shaped : 1.0f - shaped;
  // NaN is replaced first because clamp would let it through.
  decay = std::clamp(std::isnan(decay) ? 0.0f : decay, -1.0f, 1.0f);
  // A decay of 0.5 scales the height from 1 down to 0.5 over the tween; -0.5 scales it from 0.5 up
  // to 1.
  const float envelope = decay >= 0 ? 1.0f - decay * u : 1.0f + decay * (1.0f - u);
  return height * envelope;
}

// Expects u in [0, 1], which keeps the square roots of the Circ eases real. overshoot and period
// change meaning with the ease: Back's depth, Elastic's amplitude and period, or the flash count
// and decay.
float evaluateUnit(Ease ease, float u, float overshoot, float period, float duration) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return u;
    case Ease::InSine:
      return 1.0f - std::cos(u * kPi / 2);
    case Ease::OutSine:
      return std::sin(u * kPi / 2);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(u * kPi));
    case Ease::InQuad:
      return inPower(u, 2);
    case Ease::OutQuad:
      return outPower(u, 2);
    case Ease::InOutQuad:
      return inOutPower(u, 2);
    case Ease::InCubic:
      return inPower(u, 3);
    case Ease::OutCubic:
      return outPower(u, 3);
    case Ease::InOutCubic:
      return inOutPower(u, 3);
    case Ease::InQuart:
      return inPower(u, 4);
    case Ease::OutQuart:
      return outPower(u, 4);
    case Ease::InOutQuart:
      return inOutPower(u, 4);
    case Ease::InQuint:
      return inPower(u, 5);
    case Ease::OutQuint:
      return outPower(u, 5);
    case Ease::InOutQuint:
      return inOutPower(u, 5);
    case Ease::InExpo:
      // Gives 2^-10, about 0.001, at u = 0 instead of 0; evaluateEase returns the exact end values
      // before getting here.
      return std::exp2(10.0f * (u - 1));
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * u);
    case Ease::InOutExpo:
      return u < 0.5f ? 0.5f * std::exp2(20.0f * u - 10.0f)
                      : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * u);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - u * u);
    case Ease::OutCirc:
      return std::sqrt((2.0f - u) * u);
    case Ease::InOutCirc: {
      const float t = 2.0f * u;
      if (t < 1) return 0.5f * (1.0f - std::sqrt(1.0f - t * t));
      const float v = t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
    }
    case Ease::InElastic:
      return elasticRise(elasticShape(overshoot, period, duration, 0.3f), u - 1);
    case Ease::OutElastic:
      return elasticSettle(elasticShape(overshoot, period, duration, 0.3f), u);
    case Ease::InOutElastic: {
      const ElasticShape e = elasticShape(overshoot, period, duration, 0.45f);
      // Maps the tween to [-1, 1], so the rise fills the first half and the settle the second.
      // Both are halved and meet at 0.5.
      const float v = 2.0f * u - 1.0f;
      return v < 0 ? 0.5f * elasticRise(e, v) : 0.5f * (elasticSettle(e, v) - 1.0f) + 1.0f;
    }
    case Ease::InBack:
      return backIn(u, overshoot);
    case Ease::OutBack:
      return 1.0f - backIn(1.0f - u, overshoot);
    case Ease::InOutBack: {
      // The usual widening that keeps InOut's overshoot as deep as the single-sided ones.
      const float s = overshoot * 1.525f;
      return u < 0.5f ? 0.5f * backIn(2.0f * u, s) : 1.0f - 0.5f * backIn(2.0f - 2.0f * u, s);
    }
    case Ease::InBounce:
      return inBounce(u);
    case Ease::OutBounce:
      return outBounce(u);
    case Ease::InOutBounce:
      return u < 0.5f ? 0.5f * inBounce(2.0f * u) : 0.5f * outBounce(2.0f * u - 1.0f) + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return flash(ease, u, overshoot, period);
  }
  // Reached only by a value outside the enumeration, which then behaves as Linear.
  return u;
}

bool isFlash(Ease ease) {
  return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
         ease == Ease::InOutFlash;
}

}  // namespace

float evaluateEase(Ease ease, float elapsed, float duration, float overshootOrAmplitude,
                   float period) {
  const float u = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  // Flash eases are left out because they need not end at 1: an even number of legs ends at 0, and
  // a positive decay lowers the final height.
  if (!isFlash(ease)) {
    // Land exactly on the ends so a finished tween leaves no rounding residue.
    if (u <= 0) return 0;
    if (u >= 1) return 1;
  }
  return evaluateUnit(ease, u, overshootOrAmplitude, period, duration > 0 ? duration : 1.0f);
}

float easeToUnit(Ease ease, float t) { return evaluateEase(ease, t, 1.0f); }

std::optional<Ease> parseEase(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<Ease>(it - kNames.begin());
}

std::string_view easeName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  // A negative value turns into a huge index, so this one comparison covers both ends.
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<Ease> easeFromStoredValue(int stored) {
  if (stored < 0 || stored >= static_cast<int>(kNames.size())) return std::nullopt;
  return static_cast<Ease>(stored);
}

}  // namespace engine
