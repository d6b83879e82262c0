#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The shape of a tween over its duration. The numbering is stored in scene data, so new
/// eases go at the end; Unset means "use the caller's default".
enum class Ease : int {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

/// The default overshoot of the Back eases, also the Elastic amplitude unless one is given.
inline constexpr float kDefaultEaseOvershoot = 1.70158f;

/// Eased fraction of the way through a tween: 0 at elapsed 0 and exactly 1 at duration.
/// elapsed is clamped to [0, duration]; a duration of zero or less counts as finished.
/// overshootOrAmplitude is the Back overshoot, the Elastic amplitude or the number of flashes;
/// period is the Elastic period in the units of duration (0: 0.3 of it, 0.45 for InOut) or the
/// flash decay in [-1, 1]. Unset evaluates as Linear; callers substitute their default first.
float evaluateEase(Ease ease, float elapsed, float duration,
                   float overshootOrAmplitude = kDefaultEaseOvershoot, float period = 0);

/// evaluateEase with the common polynomial eases inlined for the tween engine's inner loop;
/// the values are bit for bit the same.
inline float evaluateEaseFast(Ease ease, float elapsed, float duration, float overshootOrAmplitude,
                              float period) {
  if (duration > 0) {
    const float u = elapsed <= 0 ? 0.0f : (elapsed >= duration ? 1.0f : elapsed / duration);
    if (u > 0 && u < 1) {
      switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
          return u;
        case Ease::InQuad:
          return u * u;
        case Ease::OutQuad:
          return 1.0f - (1.0f - u) * (1.0f - u);
        case Ease::InOutQuad: {
          if (u < 0.5f) {
            const float a = 2.0f * u;
            return 0.5f * (a * a);
          }
          const float b = 2.0f - 2.0f * u;
          return 1.0f - 0.5f * (b * b);
        }
        case Ease::InCubic:
          return u * u * u;
        case Ease::OutCubic: {
          const float b = 1.0f - u;
          return 1.0f - b * b * b;
        }
        default:
          break;
      }
    }
  }
  return evaluateEase(ease, elapsed, duration, overshootOrAmplitude, period);
}

/// evaluateEase over a duration of one, with the default shape parameters.
float easeToUnit(Ease ease, float t);

/// The ease named exactly as the enumerator ("InOutSine", "Unset"); nullopt for other text.
std::optional<Ease> parseEase(std::string_view name);

/// The enumerator's name; empty for a value outside the enumeration.
std::string_view easeName(Ease ease);

/// The ease stored as this number in scene data; nullopt when no ease has that number.
std::optional<Ease> easeFromStoredValue(int stored);

}  // namespace engine
