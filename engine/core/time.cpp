#include "engine/core/time.h"

#include <cmath>
#include <limits>
#include "engine/core/std_compat.h"

namespace engine {
namespace {
// Far beyond any wait or tween, and far from overflowing when added to a game time.
constexpr double kMaxTicks = 4.0e18;
}  // namespace

Ticks ticksFromSeconds(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  const double ticks = seconds * static_cast<double>(kTicksPerSecond);
  if (ticks >= kMaxTicks) return static_cast<Ticks>(kMaxTicks);
  return std::llround(ticks);
}

Ticks ticksFromSeconds(float seconds) {
  if (!std::isfinite(seconds)) return seconds > 0 ? static_cast<Ticks>(kMaxTicks) : 0;
  char text[32];
  const auto written = engine::toChars(text, text + sizeof text, seconds);
  double decimal = 0;
  engine::fromChars(text, written.ptr, decimal);
  return ticksFromSeconds(decimal);
}

}  // namespace engine
