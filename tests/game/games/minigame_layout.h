#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math/rect.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/rect_transform.h"

namespace kestro_test {

/// The shipped minigames' design: 1920 x 1080 design pixels, 100 to a world unit, the
/// fitting camera centred on the origin.
inline constexpr float kDesignPixelsPerUnit = 100;
/// A child's finger: every target at least this many design pixels across.
inline constexpr float kMinTargetPixels = 120;
/// Nothing to tap this near the back arrow.
inline constexpr float kBackArrowSafePixels = 200;

/// Frames of 1/60 s until a timer of `seconds` ends (the first frame whose time reaches it).
inline int framesFor(float seconds) {
  return static_cast<int>(std::lround(static_cast<double>(seconds) * 60));
}

/// The back arrow's box in world units (its canvas scales as the camera does, so its
/// design placement is the world's).
inline engine::Rect backArrowWorldBox(engine::SceneObject& backButton) {
  auto* r = backButton.getComponent<engine::RectTransform>();
  const engine::Vec2 at = r->anchoredPosition() * (1 / kDesignPixelsPerUnit);
  const engine::Vec2 size = r->sizeDelta() * (1 / kDesignPixelsPerUnit);
  return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
}

/// Checks a tap target: its collider's box at least kMinTargetPixels across both ways and
/// kBackArrowSafePixels clear of the back arrow's box.
inline void expectFairTarget(engine::SceneObject& target, const engine::Rect& backArrow) {
  auto* collider = target.getComponent<engine::Collider2D>();
  ASSERT_NE(collider, nullptr) << target.path();
  const engine::Bounds b = collider->bounds();
  const float minUnits = kMinTargetPixels / kDesignPixelsPerUnit;
  EXPECT_GE(b.max().x - b.min().x, minUnits - 1e-3f) << target.path();
  EXPECT_GE(b.max().y - b.min().y, minUnits - 1e-3f) << target.path();
  // The gap between the two boxes (0 when they touch or overlap).
  const float dx = std::max({0.0f, backArrow.x - b.max().x, b.min().x - backArrow.xMax()});
  const float dy = std::max({0.0f, backArrow.y - b.max().y, b.min().y - backArrow.yMax()});
  EXPECT_GE(std::hypot(dx, dy), kBackArrowSafePixels / kDesignPixelsPerUnit - 1e-3f)
      << target.path() << " is too near the back arrow";
}

}  // namespace kestro_test
