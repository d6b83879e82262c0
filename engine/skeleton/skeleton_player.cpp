/*
 * Keeps one skeleton and one animation state built from the same data, rebuilding both together
 * when the data changes. Ensure must come before advancing or posing, which use both without a
 * check; the track 0 queries also work earlier.
 */
#include "engine/skeleton/skeleton_player.h"

#include <nlohmann/json.hpp>

namespace engine {

bool SkeletonPlayer::ensure(const std::shared_ptr<const SkeletonData>& data, Log& log,
                            std::function<std::string()> owner) {
  if (plays(data)) return false;
  source_ = data;
  if (data) {
    data_ = data;
  } else {
    auto empty = std::make_shared<SkeletonData>();
    empty->name = "(none; set skeletonData)";
    data_ = std::move(empty);
  }
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_unique<AnimationState>(data_, log);
  state_->setOwnerName(std::move(owner));
  return true;
}

void SkeletonPlayer::advance(float deltaSeconds) {
  state_->update(deltaSeconds);
  pose();
}

void SkeletonPlayer::pose() {
  // World transforms derive from the pose the tracks write, so they are updated last.
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransforms();
}

std::string SkeletonPlayer::currentName() const {
  const TrackEntry* e = state_ ? state_->current(0) : nullptr;
  return e ? e->animationName() : std::string();
}

void SkeletonPlayer::describe(nlohmann::json& out) const {
  const TrackEntry* e = state_ ? state_->current(0) : nullptr;
  out["animation"] = e ? nlohmann::json(e->animationName()) : nlohmann::json(nullptr);
  out["loop"] = e ? e->loop : false;
  out["time"] = e ? e->trackTimeSeconds() : 0.0f;
}

}  // namespace engine
