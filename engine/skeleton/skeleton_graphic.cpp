#include "engine/skeleton/skeleton_graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

void SkeletonGraphic::ensurePlayer() {
  if (!player_.ensure(skeletonData.asset, engine().log(), object().path() + " (SkeletonGraphic)"))
    return;
  if (!animationName.empty()) player_.state().setAnimation(0, animationName, loop);
  player_.pose();
}

AnimationState& SkeletonGraphic::state() {
  ensurePlayer();
  return player_.state();
}

Skeleton& SkeletonGraphic::skeleton() {
  ensurePlayer();
  return player_.skeleton();
}

void SkeletonGraphic::setAnimation(std::string name) {
  state().setAnimation(0, name, loop);
}

void SkeletonGraphic::setSkeletonData(std::shared_ptr<SkeletonData> data, std::string path) {
  skeletonData = AssetRef<SkeletonData>{std::move(path), std::move(data)};
  ensurePlayer();
}

void SkeletonGraphic::onCreate() {
  UiGraphic::onCreate();
  ensurePlayer();
}

void SkeletonGraphic::onUpdate() {
  ensurePlayer();
  player_.advance(engine().time().deltaTime() * timeScale);
}

void SkeletonGraphic::collect(DrawList& list, const DrawSortKey& key) {
  const Color tinted = color() * tint();
  if (!player_.ready() || tinted.a <= 0) return;
  const Transform& t = transform();
  const Vec2 origin = t.transformPoint(Vec3::zero()).xy();
  const Vec2 ex = t.transformPoint({pixelsPerUnit, 0, 0}).xy() - origin;
  const Vec2 ey = t.transformPoint({0, pixelsPerUnit, 0}).xy() - origin;
  mesh_.build(player_.skeleton(), Affine2::fromAxes(origin, ex, ey), tinted);
  mesh_.submit(list, key);
}

void SkeletonGraphic::describe(nlohmann::json& out) const {
  UiGraphic::describe(out);
  player_.describe(out);
}

}  // namespace engine
