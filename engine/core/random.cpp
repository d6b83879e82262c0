#include "engine/core/random.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kUnitBits = 24;  // a float's mantissa: every step is exactly representable
constexpr std::uint64_t kUnitSteps = (std::uint64_t{1} << kUnitBits) - 1;

std::uint64_t seedFromDevice() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

float unitFromRaw(std::uint64_t raw) {
  return static_cast<float>(raw >> (64 - kUnitBits)) / static_cast<float>(kUnitSteps);
}

float lerpInclusive(float min, float max, float t) {
  // Exact at both ends: at t = 1 the min term vanishes rather than being added and taken away.
  const double value = (1.0 - t) * static_cast<double>(min) + t * static_cast<double>(max);
  return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

Random::Random(std::optional<std::uint64_t> seed) : engine_(seed ? *seed : seedFromDevice()) {}

void Random::seed(std::uint64_t seed) {
  engine_.seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  // Draws below 2^64 mod span would make the low values more likely; redraw them.
  const std::uint64_t threshold = (0 - span) % span;
  std::uint64_t raw = engine_();
  while (raw < threshold) raw = engine_();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(raw % span));
}

float Random::range(float min, float max) {
  return lerpInclusive(min, max, value01());
}

float Random::value01() {
  return unitFromRaw(engine_());
}

std::array<float, 3> Random::insideUnitSphere() {
  while (true) {
    const std::array<float, 3> p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    const double lengthSquared = static_cast<double>(p[0]) * p[0] +
                                 static_cast<double>(p[1]) * p[1] +
                                 static_cast<double>(p[2]) * p[2];
    if (lengthSquared <= 1.0) return p;
  }
}

}  // namespace engine
