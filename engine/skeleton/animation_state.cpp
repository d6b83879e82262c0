/*
 * Plays animations on numbered tracks and poses a skeleton from them. Each track owns its newest
 * TrackEntry, which owns the entry it replaces through mixingFrom_, so a fade is a chain from
 * newest to oldest. setAnimation puts an entry at the head, update advances times and drops
 * finished fades, and apply rebuilds the pose from rest, with higher tracks over lower ones.
 * Removed entries are reset and kept in spare_ for reuse, so a TrackEntry pointer is meaningful
 * only while its entry is on a track.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math/math_utils.h"
#include "engine/skeleton/skeleton.h"

namespace engine {
namespace {

// Rapid switching could otherwise grow the chain of entries being mixed out without bound.
constexpr int kMaxMixDepth = 4;
// Frame times summed in float drift by a few microseconds a second; a mix or an animation
// that should end on a frame must not spill into the next one.
constexpr float kTimeToleranceSeconds = 1e-4f;

// Blends the values `animation` does not key towards base, as its own pose would have them.
void blendUnkeyed(const Animation& animation, SkeletonPose& pose, const SkeletonPose& base,
                  float alpha) {
  // Both loops go by the pose's sizes, so the animation's keyed bits must have been filled for the
  // same bone and slot counts.
  for (std::size_t b = 0; b < pose.bones.size(); ++b) {
    const std::uint8_t keyed = animation.boneKeyed[b];
    BonePose& p = pose.bones[b];
    const BonePose& r = base.bones[b];
    if (!(keyed & kKeyedRotate)) p.rotation = lerpAngleDegrees(p.rotation, r.rotation, alpha);
    if (!(keyed & kKeyedTranslate)) {
      p.x = lerpUnclamped(p.x, r.x, alpha);
      p.y = lerpUnclamped(p.y, r.y, alpha);
    }
    if (!(keyed & kKeyedScale)) {
      p.scaleX = lerpUnclamped(p.scaleX, r.scaleX, alpha);
      p.scaleY = lerpUnclamped(p.scaleY, r.scaleY, alpha);
    }
  }
  for (std::size_t s = 0; s < pose.slots.size(); ++s) {
    const std::uint8_t keyed = animation.slotKeyed[s];
    SlotPose& p = pose.slots[s];
    if (!(keyed & kKeyedColor)) p.color = lerpUnclamped(p.color, base.slots[s].color, alpha);
    if (!(keyed & kKeyedAttachment) && alpha >= 0.5f) p.attachment = base.slots[s].attachment;
  }
}

}  // namespace

float TrackEntry::animationTimeSeconds() const {
  const float duration = animation_->durationSeconds;
  if (duration <= 0) return 0;
  // With a duration of 2 and a track time of 5, a loop reads 1 and a single play stays at 2.
  return loop ? std::fmod(trackTime_, duration) : std::min(trackTime_, duration);
}

float TrackEntry::mixAlpha() const {
  if (!mixingFrom_ || mixDurationSeconds <= 0) return 1;
  if (mixTime_ + kTimeToleranceSeconds >= mixDurationSeconds) return 1;
  // 0.05 s into a 0.2 s mix gives 0.25.
  return mixTime_ / mixDurationSeconds;
}

bool TrackEntry::isComplete() const {
  // trackTime_ is not wrapped, so a looping entry counts as complete from the end of its first
  // pass.
  return trackTime_ + kTimeToleranceSeconds >= animation_->durationSeconds;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, Log& log)
    : data_(std::move(data)), log_(log) {
  // Room for a track's whole chain of entries mixing out, made with the state.
  spare_.reserve(kMaxMixDepth + 1);
}

std::string AnimationState::ownerPrefix() const {
  std::string owner = owner_ ? owner_() : std::string();
  return owner.empty() ? owner : owner + ": ";
}

std::unique_ptr<TrackEntry> AnimationState::takeEntry() {
  if (spare_.empty()) return std::make_unique<TrackEntry>();
  std::unique_ptr<TrackEntry> entry = std::move(spare_.back());
  spare_.pop_back();
  return entry;
}

void AnimationState::recycle(std::unique_ptr<TrackEntry> entry) {
  while (entry) {
    // The tail is detached first, since resetting the entry would otherwise destroy it instead of
    // saving it for reuse.
    std::unique_ptr<TrackEntry> next = std::move(entry->mixingFrom_);
    *entry = TrackEntry();
    spare_.push_back(std::move(entry));
    entry = std::move(next);
  }
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  if (track < 0 || track >= kMaxTracks) {
    log_.error(ownerPrefix() + "track " + std::to_string(track) + " is out of range; use 0 to " +
               std::to_string(kMaxTracks - 1) + ".");
    return nullptr;
  }
  const Animation* animation = data_->findAnimation(name);
  if (!animation) {
    const TrackEntry* playing = current(track);
    log_.error(
        ownerPrefix() + "skeleton \"" + data_->name + "\" has no animation \"" + std::string(name) +
        "\"; known: " + data_->animationNames() + ". Track " + std::to_string(track) +
        (playing ? " keeps playing \"" + playing->animationName() + "\"." : " stays empty."));
    return nullptr;
  }
  return &setAnimation(track, *animation, loop);
}

// Keeps the address of animation, which must therefore outlive the entry. Expects track to be 0 or
// more; the overload by name has already checked the range.
TrackEntry& AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
  std::unique_ptr<TrackEntry> entry = takeEntry();
  entry->animation_ = &animation;
  entry->track_ = track;
  entry->loop = loop;
  if (std::unique_ptr<TrackEntry>& previous = tracks_[track]) {
    entry->mixDurationSeconds = data_->mixSeconds(previous->animationName(), animation.name);
    entry->mixingFrom_ = std::move(previous);
    TrackEntry* e = entry->mixingFrom_.get();
    // depth counts the entries fading out. With a limit of 4, the new entry keeps four behind it,
    // and a fifth is recycled with all it holds.
    for (int depth = 1; e->mixingFrom_; ++depth, e = e->mixingFrom_.get()) {
      if (depth >= kMaxMixDepth) {
        recycle(std::move(e->mixingFrom_));
        break;
      }
    }
  }
  tracks_[track] = std::move(entry);
  return *tracks_[track];
}

TrackEntry* AnimationState::current(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].get();
}

void AnimationState::clearTrack(int track) {
  // Takes effect without a fade: the next apply starts from rest and finds nothing on this track.
  if (track >= 0 && track < static_cast<int>(tracks_.size())) recycle(std::move(tracks_[track]));
}

void AnimationState::clearTracks() {
  for (auto& entry : tracks_) recycle(std::move(entry));
  tracks_.clear();
}

void AnimationState::advance(TrackEntry& entry, float deltaSeconds) {
  // timeScale changes the speed of the animation but not of its fade, which runs on the plain
  // delta.
  entry.trackTime_ += deltaSeconds * entry.timeScale;
  if (!entry.mixingFrom_) return;
  advance(*entry.mixingFrom_, deltaSeconds);
  entry.mixTime_ += deltaSeconds;
  if (entry.mixTime_ + kTimeToleranceSeconds >= entry.mixDurationSeconds) {
    recycle(std::move(entry.mixingFrom_));
  }
}

void AnimationState::update(float deltaSeconds) {
  for (auto& entry : tracks_) {
    if (entry) advance(*entry, deltaSeconds);
  }
}

void AnimationState::applyEntry(const TrackEntry& entry, SkeletonPose& pose,
                                const SkeletonPose& base) const {
  // On entry pose equals base; each level blends from the pose of the level it replaces.
  const float alpha = entry.mixAlpha();
  if (entry.mixingFrom_ && alpha < 1) {
    // The outgoing entry is posed first. If it leaves a bone's rotation at 40 and this one asks
    // for 80, alpha 0.25 gives 50.
    applyEntry(*entry.mixingFrom_, pose, base);
    blendUnkeyed(entry.animation(), pose, base, alpha);
    entry.animation().apply(pose, data_->restPose, entry.animationTimeSeconds(), alpha);
  } else {
    entry.animation().apply(pose, data_->restPose, entry.animationTimeSeconds(), 1);
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  // Compares the objects, not their contents: equal data loaded twice is still refused.
  if (&skeleton.data() != data_.get()) {
    log_.error(ownerPrefix() + "cannot pose a skeleton of \"" + skeleton.data().name +
               "\" with animations of \"" + data_->name +
               "\"; make both from the same skeleton data.");
    return;
  }
  skeleton.setToRestPose();
  SkeletonPose& pose = skeleton.pose();
  for (std::size_t t = 0; t < tracks_.size(); ++t) {
    const TrackEntry* entry = tracks_[t].get();
    if (!entry) continue;
    // A fading upper track must return unkeyed values to what the tracks below left, so that pose
    // is copied first. On track 0 the pose is still the rest pose, and at full alpha the base is
    // not read.
    if (entry->mixingFrom_ && entry->mixAlpha() < 1 && t > 0) {
      base_ = pose;
      applyEntry(*entry, pose, base_);
    } else {
      applyEntry(*entry, pose, data_->restPose);
    }
  }
}

}  // namespace engine
