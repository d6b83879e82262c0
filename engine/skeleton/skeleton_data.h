#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_cache.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone; -1 for a root
  BonePose rest;
  /// Drawn length along the bone's x axis, for tools; nothing depends on it.
  float length = 0;
};

enum class AttachmentShape { Sprite, Ellipse, Rect, Polygon };

/// Something a slot can show, placed in its bone's space: a sprite or a flat shape.
struct AttachmentData {
  std::string name;
  AttachmentShape shape = AttachmentShape::Rect;
  /// Where the attachment's origin sits in the bone's space, and its turn there (degrees).
  Vec2 offset;
  float rotationDegrees = 0;
  /// Width and height in skeleton units (sprites, ellipses, rectangles), centred on the
  /// origin for shapes; a sprite's pivot lands on the origin.
  Vec2 size;
  /// Corners of a convex polygon, counter-clockwise, in the attachment's space.
  std::vector<Vec2> points;
  /// Triangles of an ellipse's outline.
  int segments = 32;
  /// Multiplies the slot's colour.
  Color color = Color::white();
  /// Null when the sprite could not be loaded (the loader has logged it): draws nothing.
  AssetRef<Sprite> sprite;

  /// The outline drawn, as a convex fan in the attachment's own space, with texture
  /// coordinates; made by buildOutline() (the loader calls it).
  std::vector<Vec2> outline;
  std::vector<Vec2> outlineUv;
  void buildOutline();
};

struct SlotData {
  std::string name;
  int bone = 0;
  /// The colour and attachment it shows at rest.
  SlotPose rest;
  std::vector<AttachmentData> attachments;

  int findAttachment(std::string_view attachmentName) const;
};

/// A mix duration for one pair of animations, overriding the default.
struct MixPair {
  std::string from;
  std::string to;
  float seconds = 0;
};

/// A skeleton as loaded from its file: bones in a tree (parents before children) with a
/// rest pose, slots in draw order, attachments and animations. Immutable and shared by every
/// Skeleton and AnimationState made from it.
class SkeletonData {
 public:
  /// The resource path it was loaded from (or a name given in code); for messages.
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Animation> animations;
  float defaultMixSeconds = 0;
  std::vector<MixPair> mixes;
  /// The rest values of every bone and slot, indexed like bones and slots.
  SkeletonPose restPose;

  /// -1 when there is none.
  int findBone(std::string_view boneName) const;
  int findSlot(std::string_view slotName) const;
  /// Null when there is none.
  const Animation* findAnimation(std::string_view animationName) const;
  /// The pair's own duration, else the default.
  float mixSeconds(std::string_view from, std::string_view to) const;
  /// "idle, wave", for messages.
  std::string animationNames() const;
  std::string boneNames() const;
};

}  // namespace engine
