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

/// evaluateEase over a duration of one, with the default shape parameters.
float easeToUnit(Ease ease, float t);

/// The ease named exactly as the enumerator ("InOutSine", "Unset"); nullopt for other text.
std::optional<Ease> parseEase(std::string_view name);

/// The enumerator's name; empty for a value outside the enumeration.
std::string_view easeName(Ease ease);

/// The ease stored as this number in scene data; nullopt when no ease has that number.
std::optional<Ease> easeFromStoredValue(int stored);

}  // namespace engine
