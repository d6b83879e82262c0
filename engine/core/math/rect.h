/*
 * Derives the far corner and centre from the stored corner and size on each call, so changing a
 * field needs no other update.
 */
#pragma once

#include "engine/core/math/vec2.h"

namespace engine {

/// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 size() const { return {width, height}; }
  // Left and lower edges count, right and upper do not, so a zero-sized rectangle contains
  // nothing.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
