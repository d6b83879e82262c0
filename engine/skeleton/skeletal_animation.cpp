#include "engine/skeleton/skeletal_animation.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

void SkeletalAnimation::ensurePlayer() {
  if (!player_.ensure(skeletonData.asset, engine().log(), object().path() + " (SkeletalAnimation)"))
    return;
  if (!animationName.empty()) player_.state().setAnimation(0, animationName, loop);
  player_.pose();
}

AnimationState& SkeletalAnimation::state() {
  ensurePlayer();
  return player_.state();
}

Skeleton& SkeletalAnimation::skeleton() {
  ensurePlayer();
  return player_.skeleton();
}

void SkeletalAnimation::setAnimation(std::string name) {
  state().setAnimation(0, name, loop);
}

void SkeletalAnimation::setSkeletonData(std::shared_ptr<SkeletonData> data, std::string path) {
  skeletonData = AssetRef<SkeletonData>{std::move(path), std::move(data)};
  ensurePlayer();
}

void SkeletalAnimation::onCreate() {
  ensurePlayer();
}

void SkeletalAnimation::onUpdate() {
  ensurePlayer();
  player_.advance(engine().time().deltaTime() * timeScale);
}

Affine2 SkeletalAnimation::skeletonToWorld() const {
  const Transform& t = transform();
  const Vec2 origin = t.transformPoint(Vec3::zero()).xy();
  return Affine2::fromAxes(origin, t.transformPoint({1, 0, 0}).xy() - origin,
                           t.transformPoint({0, 1, 0}).xy() - origin);
}

void SkeletalAnimation::collect(DrawList& list, const Camera&) {
  if (!player_.ready() || color.a <= 0) return;
  mesh_.build(player_.skeleton(), skeletonToWorld(), color);
  mesh_.submit(list, sortKey());
}

Bounds SkeletalAnimation::bounds() const {
  if (!player_.ready()) return WorldRenderer::bounds();
  SkeletonMesh mesh;
  mesh.build(player_.skeleton(), skeletonToWorld(), Color::white());
  if (mesh.vertices().empty()) return WorldRenderer::bounds();
  const float z = transform().position().z;
  Bounds b{Vec3(mesh.vertices().front().position, z), Vec3::zero()};
  for (const DrawVertex& v : mesh.vertices()) b.encapsulate(Vec3(v.position, z));
  return b;
}

void SkeletalAnimation::describe(nlohmann::json& out) const {
  WorldRenderer::describe(out);
  player_.describe(out);
}

}  // namespace engine
