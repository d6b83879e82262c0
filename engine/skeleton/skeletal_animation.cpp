/*
 * Draws the playing skeleton with its object's placement: each update advances the player, and
 * collect builds the mesh from the pose of that moment.
 */
#include "engine/skeleton/skeletal_animation.h"

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"

namespace engine {

void SkeletalAnimation::onCreate() {
  ensurePlayer();
}

void SkeletalAnimation::onUpdate() {
  advancePlayer();
}

Affine2 SkeletalAnimation::skeletonToWorld() const {
  // Maps the origin and two unit points and takes the differences as axes, which brings in
  // rotation and scale.
  const Transform& t = transform();
  const Vec2 origin = t.transformPoint(Vec3::zero()).xy();
  return Affine2::fromAxes(origin, t.transformPoint({1, 0, 0}).xy() - origin,
                           t.transformPoint({0, 1, 0}).xy() - origin);
}

void SkeletalAnimation::collect(DrawList& list, const Camera&) {
  if (!player().ready() || color.a <= 0) return;
  mesh_.build(player().skeleton(), skeletonToWorld(), color);
  mesh_.submit(list, sortKey());
}

Bounds SkeletalAnimation::bounds() const {
  if (!player().ready()) return WorldRenderer::bounds();
  // A local mesh, because this method is const and cannot build into mesh_.
  SkeletonMesh mesh;
  mesh.build(player().skeleton(), skeletonToWorld(), Color::white());
  if (mesh.vertices().empty()) return WorldRenderer::bounds();
  const float z = transform().position().z;
  // Starts at a vertex so that the box does not take in the world origin.
  Bounds b{Vec3(mesh.vertices().front().position, z), Vec3::zero()};
  for (const DrawVertex& v : mesh.vertices()) b.encapsulate(Vec3(v.position, z));
  return b;
}

void SkeletalAnimation::describe(nlohmann::json& out) const {
  WorldRenderer::describe(out);
  player().describe(out);
}

}  // namespace engine
