/*
 * Plain value arithmetic in which the compound operators reuse the binary ones, and length and
 * normalized build on sqrLength.
 */
#pragma once

#include <cmath>

namespace engine {

/// A 2D vector of floats: positions on screen, world points in the plane, sizes.
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Skips the square root, which is enough for comparing lengths: (3, 4) gives 25, to be held
  // against a squared limit.
  constexpr float sqrLength() const { return x * x + y * y; }
  float length() const { return std::sqrt(sqrLength()); }
  // A length of 1e-5 or less gives the zero vector rather than a division by almost nothing.
  Vec2 normalized() const {
    const float l = length();
    return l > 1e-5f ? *this / l : Vec2{};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
