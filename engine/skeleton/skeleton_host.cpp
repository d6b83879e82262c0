#include "engine/skeleton/skeleton_host.h"

#include "engine/core/engine.h"

namespace engine {

void SkeletonHost::ensurePlayer() {
  // The owner's name, "path (Type)", is built only for an error message.
  if (!player_.ensure(skeletonData.asset, self_.engine().log(),
                      [this] { return self_.object().path() + " (" + typeName_ + ")"; })) {
    return;
  }
  if (!animationName.empty()) player_.state().setAnimation(0, animationName, loop);
  player_.pose();
  posedAt_ = self_.engine().time().ticks();
}

void SkeletonHost::advancePlayer() {
  ensurePlayer();
  const Time& time = self_.engine().time();
  // Made in this frame, or before the first one (whose time is also 0): it stays at its
  // start now, so that the clock and the animation agree to the frame.
  const bool fresh = posedAt_ == time.ticks();
  posedAt_ = time.ticks();
  player_.advance(fresh ? 0.0f : time.deltaTime() * timeScale);
}

AnimationState& SkeletonHost::state() {
  ensurePlayer();
  return player_.state();
}

Skeleton& SkeletonHost::skeleton() {
  ensurePlayer();
  return player_.skeleton();
}

void SkeletonHost::setAnimation(std::string name) {
  state().setAnimation(0, name, loop);
}

void SkeletonHost::setSkeletonData(std::shared_ptr<SkeletonData> data, std::string path) {
  skeletonData = AssetRef<SkeletonData>{std::move(path), std::move(data)};
  ensurePlayer();
}

}  // namespace engine
