#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

class Log;
class Skeleton;

/// An animation playing on one track of an AnimationState. The state owns it; the pointer
/// setAnimation returns stays valid until another animation replaces it on its track and
/// has finished mixing it out, or the track is cleared.
class TrackEntry {
 public:
  /// Seconds over which this entry blends in from the one it replaced; set it right after
  /// setAnimation to override the data's mix for the pair.
  float mixDurationSeconds = 0;
  bool loop = false;
  /// Multiplies the time this entry advances by.
  float timeScale = 1;

  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  int track() const { return track_; }
  /// Seconds played since it was set, loops included.
  float trackTimeSeconds() const { return trackTime_; }
  /// Where in the animation it is: wrapped for loops, held at the end otherwise.
  float animationTimeSeconds() const;
  /// Seconds since it started blending in.
  float mixTimeSeconds() const { return mixTime_; }
  /// How far the blend in has come, 0 to 1 (1 when there is nothing to blend from).
  float mixAlpha() const;
  /// True once the animation has played to its end (for loops: once, at least).
  bool isComplete() const;
  /// The entry it is still blending out, or null.
  const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int track_ = 0;
  float trackTime_ = 0;
  float mixTime_ = 0;
  std::unique_ptr<TrackEntry> mixingFrom_;
};

/// Plays animations of one skeleton data on numbered tracks (higher tracks over lower ones)
/// and poses skeletons with them, blending each new animation in over its mix duration.
/// Advance with update(), then pose with apply(). Entries done with are kept for the next
/// setAnimation, so a character that switches animations in steady state allocates nothing.
/// Main thread only.
class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  /// log must outlive the state (the engine's log does for a component's state).
  AnimationState(std::shared_ptr<const SkeletonData> data, Log& log);

  const SkeletonData& data() const { return *data_; }
  /// Names the owner in error messages (e.g. the owning object's path); called only when
  /// an error is reported, so that no name is built while all goes well.
  void setOwnerName(std::function<std::string()> owner) { owner_ = std::move(owner); }

  /// Plays the named animation on the track, blending from what it played. An unknown
  /// name (or a track out of range) logs an error, keeps the current animation and
  /// returns null.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  /// The same for an animation of this state's data.
  TrackEntry& setAnimation(int track, const Animation& animation, bool loop);
  /// What the track plays, or null.
  TrackEntry* current(int track) const;
  void clearTrack(int track);
  void clearTracks();

  /// Advances every track by deltaSeconds.
  void update(float deltaSeconds);
  /// Sets the skeleton (made from this state's data) to its rest pose, then applies every
  /// track in order. World transforms are left for the caller to update.
  void apply(Skeleton& skeleton);

 private:
  void advance(TrackEntry& entry, float deltaSeconds);
  void applyEntry(const TrackEntry& entry, SkeletonPose& pose, const SkeletonPose& base) const;
  /// "owner: " for the start of an error message ("" without an owner).
  std::string ownerPrefix() const;
  std::unique_ptr<TrackEntry> takeEntry();
  /// Keeps entry, and the entries it was still mixing from, for reuse.
  void recycle(std::unique_ptr<TrackEntry> entry);

  std::shared_ptr<const SkeletonData> data_;
  Log& log_;
  std::function<std::string()> owner_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> spare_;
  SkeletonPose base_;  // scratch: the pose under a track that is mixing
};

}  // namespace engine
