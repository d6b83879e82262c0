/*
 * Runs a skeleton as a UI element: creation makes and poses the player, each update advances it,
 * and collect rebuilds the triangles from the current pose before submitting them.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"

namespace engine {

void SkeletonGraphic::onCreate() {
  UiGraphic::onCreate();
  ensurePlayer();
}

void SkeletonGraphic::onUpdate() {
  advancePlayer();
}

void SkeletonGraphic::collect(DrawList& list, const DrawSortKey& key) {
  const Color tinted = color() * tint();
  if (!player().ready() || tinted.a <= 0) return;
  const Transform& t = transform();
  const Vec2 origin = t.transformPoint(Vec3::zero()).xy();
  // Subtracting origin leaves only rotation and scale in the axes; at pixelsPerUnit 100, skeleton
  // point (2, 0) lands at origin + 2 * ex, 200 local units along x.
  const Vec2 ex = t.transformPoint({pixelsPerUnit, 0, 0}).xy() - origin;
  const Vec2 ey = t.transformPoint({0, pixelsPerUnit, 0}).xy() - origin;
  mesh_.build(player().skeleton(), Affine2::fromAxes(origin, ex, ey), tinted);
  mesh_.submit(list, key);
}

void SkeletonGraphic::describe(nlohmann::json& out) const {
  UiGraphic::describe(out);
  player().describe(out);
}

}  // namespace engine
