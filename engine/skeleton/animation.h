#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

/// How a key's value travels to the next key's: straight there, or held until the next key.
enum class CurveType { Linear, Stepped };

/// The bone value a timeline keys. Values are relative to the rest pose: rotation is added
/// to the rest rotation, translation to the rest position, scale multiplies the rest scale.
enum class BoneProperty { Rotate, Translate, Scale };

/// A key of a bone timeline; rotation keys use value.x only.
struct BoneKey {
  float time = 0;
  Vec2 value;
  CurveType curve = CurveType::Linear;
};

struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  std::vector<BoneKey> keys;  // by time, never empty
};

struct ColorKey {
  float time = 0;
  Color color;
  CurveType curve = CurveType::Linear;
};

struct SlotColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;  // by time, never empty
};

/// Attachment keys always hold until the next key.
struct AttachmentKey {
  float time = 0;
  int attachment = -1;  // index in the slot's attachments; -1 shows nothing
};

struct SlotAttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;  // by time, never empty
};

/// Bits of Animation::boneKeyed and Animation::slotKeyed: which values an animation keys.
inline constexpr std::uint8_t kKeyedRotate = 1;
inline constexpr std::uint8_t kKeyedTranslate = 2;
inline constexpr std::uint8_t kKeyedScale = 4;
inline constexpr std::uint8_t kKeyedColor = 1;
inline constexpr std::uint8_t kKeyedAttachment = 2;

/// A named, keyframed animation of a skeleton's bones and slots. Immutable once loaded.
struct Animation {
  std::string name;
  float durationSeconds = 0;
  std::vector<BoneTimeline> boneTimelines;
  std::vector<SlotColorTimeline> colorTimelines;
  std::vector<SlotAttachmentTimeline> attachmentTimelines;
  /// Indexed like the skeleton's bones and slots; filled by finishKeyedBits().
  std::vector<std::uint8_t> boneKeyed;
  std::vector<std::uint8_t> slotKeyed;

  /// Fills boneKeyed and slotKeyed from the timelines.
  void finishKeyedBits(std::size_t boneCount, std::size_t slotCount);

  /// Moves the keyed values of pose towards this animation's values at timeSeconds by
  /// alpha (1 sets them). rest gives the values keys are relative to. Attachments switch
  /// once alpha reaches one half. Values it does not key stay as they are.
  void apply(SkeletonPose& pose, const SkeletonPose& rest, float timeSeconds, float alpha) const;
};

/// The value of a bone timeline at a time: the first key's before it, the last key's after.
Vec2 sampleBoneTimeline(const std::vector<BoneKey>& keys, float timeSeconds);
Color sampleColorTimeline(const std::vector<ColorKey>& keys, float timeSeconds);
int sampleAttachmentTimeline(const std::vector<AttachmentKey>& keys, float timeSeconds);

/// From a towards b by t, turning the short way round.
float lerpAngleDegrees(float a, float b, float t);

}  // namespace engine
