#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

/// Maps a raw 64-bit draw to [0, 1]; 0 maps to exactly 0 and the largest draw to exactly 1.
float unitFromRaw(std::uint64_t raw);
/// Maps t in [0, 1] to [min, max]; t = 0 gives exactly min and t = 1 exactly max.
float lerpInclusive(float min, float max, float t);

/// A seeded generator whose sequence depends only on the seed, not on the standard library.
/// One instance per user; not thread-safe.
class Random {
 public:
  /// Without a seed, seeds itself from std::random_device.
  explicit Random(std::optional<std::uint64_t> seed = std::nullopt);

  void seed(std::uint64_t seed);
  /// Uniform in [minInclusive, maxExclusive); an empty or inverted range returns minInclusive.
  int range(int minInclusive, int maxExclusive);
  /// Uniform in [min, max], both ends reachable; an inverted range draws from [max, min].
  float range(float min, float max);
  /// Uniform in [0, 1], both ends reachable.
  float value01();
  /// Uniform in the ball of radius 1.
  std::array<float, 3> insideUnitSphere();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
