/*
 * Samples keyframed timelines at a given time and blends the results into a skeleton pose. The
 * sample functions find the last key at or before the time and, for bones and colors, how far the
 * time has moved towards the next key; Animation::apply then moves the pose towards those values
 * by alpha. Key lists are indexed directly, so they must be sorted by time and hold at least one
 * key.
 */
#include "engine/skeleton/animation.h"

#include <algorithm>

#include "engine/core/math/math_utils.h"

namespace engine {
namespace {

// Index of the last key at or before t, or 0 when t comes before every key.
template <class Key>
std::size_t keyAt(const std::vector<Key>& keys, float t) {
  // With keys at 0, 0.5 and 1, t = 0.5 finds the third key, and stepping back one gives index 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const Key& k) { return time < k.time; });
  return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

// Where t lies between key i and the next, or 0 when the segment is held.
template <class Key>
float segmentFraction(const std::vector<Key>& keys, std::size_t i, float t) {
  // The last key also yields 0, which lets callers test for 0 before they read key i + 1.
  if (i + 1 >= keys.size() || keys[i].curve == CurveType::Stepped || t <= keys[i].time) return 0;
  const float span = keys[i + 1].time - keys[i].time;
  return span > 0 ? std::min(1.0f, (t - keys[i].time) / span) : 1.0f;
}

Color lerpColor(Color a, Color b, float t) {
  return lerpUnclamped(a, b, t);
}

}  // namespace

float lerpAngleDegrees(float a, float b, float t) {
  // From 350 to 10 the delta is 20, so half way is 360; the result is not wrapped.
  return a + deltaAngle(a, b) * t;
}

Vec2 sampleBoneTimeline(const std::vector<BoneKey>& keys, float t) {
  const std::size_t i = keyAt(keys, t);
  const float f = segmentFraction(keys, i, t);
  // Rotation keys are blended below as plain numbers, so keys of 0 and 360 make a full turn.
  if (f == 0) return keys[i].value;
  const Vec2 a = keys[i].value;
  const Vec2 b = keys[i + 1].value;
  return {lerpUnclamped(a.x, b.x, f), lerpUnclamped(a.y, b.y, f)};
}

Color sampleColorTimeline(const std::vector<ColorKey>& keys, float t) {
  const std::size_t i = keyAt(keys, t);
  const float f = segmentFraction(keys, i, t);
  return f == 0 ? keys[i].color : lerpColor(keys[i].color, keys[i + 1].color, f);
}

int sampleAttachmentTimeline(const std::vector<AttachmentKey>& keys, float t) {
  return keys[keyAt(keys, t)].attachment;
}

void Animation::finishKeyedBits(std::size_t boneCount, std::size_t slotCount) {
  // assign clears old bits, so the call can be repeated.
  boneKeyed.assign(boneCount, 0);
  slotKeyed.assign(slotCount, 0);
  for (const BoneTimeline& tl : boneTimelines) {
    boneKeyed[tl.bone] |= tl.property == BoneProperty::Rotate      ? kKeyedRotate
                          : tl.property == BoneProperty::Translate ? kKeyedTranslate
                                                                   : kKeyedScale;
  }
  for (const SlotColorTimeline& tl : colorTimelines) slotKeyed[tl.slot] |= kKeyedColor;
  for (const SlotAttachmentTimeline& tl : attachmentTimelines)
    slotKeyed[tl.slot] |= kKeyedAttachment;
}

void Animation::apply(SkeletonPose& pose, const SkeletonPose& rest, float t, float alpha) const {
  for (const BoneTimeline& tl : boneTimelines) {
    const Vec2 v = sampleBoneTimeline(tl.keys, t);
    const BonePose& r = rest.bones[tl.bone];
    BonePose& p = pose.bones[tl.bone];
    switch (tl.property) {
      case BoneProperty::Rotate:
        // Full alpha writes the sum itself; the short way from 0 to 270 would end at -90, the same
        // angle but another number.
        p.rotation =
            alpha >= 1 ? r.rotation + v.x : lerpAngleDegrees(p.rotation, r.rotation + v.x, alpha);
        break;
      case BoneProperty::Translate:
        p.x = lerpUnclamped(p.x, r.x + v.x, alpha);
        p.y = lerpUnclamped(p.y, r.y + v.y, alpha);
        break;
      case BoneProperty::Scale:
        p.scaleX = lerpUnclamped(p.scaleX, r.scaleX * v.x, alpha);
        p.scaleY = lerpUnclamped(p.scaleY, r.scaleY * v.y, alpha);
        break;
    }
  }
  for (const SlotColorTimeline& tl : colorTimelines) {
    SlotPose& p = pose.slots[tl.slot];
    p.color = lerpColor(p.color, sampleColorTimeline(tl.keys, t), alpha);
  }
  if (alpha >= 0.5f) {
    for (const SlotAttachmentTimeline& tl : attachmentTimelines)
      pose.slots[tl.slot].attachment = sampleAttachmentTimeline(tl.keys, t);
  }
}

}  // namespace engine
