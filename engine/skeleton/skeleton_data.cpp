/*
 * Answers lookups by name in loaded skeleton data and computes the outlines that attachments are
 * drawn with. The lookups scan in order and return the first match, with -1 or null for no match.
 * The indices they return are positions in the vectors, so they hold only while those keep their
 * order.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

int SlotData::findAttachment(std::string_view attachmentName) const {
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    if (attachments[i].name == attachmentName) return static_cast<int>(i);
  }
  return -1;
}

void AttachmentData::buildOutline() {
  // Cleared first, so a sprite without a texture leaves an empty outline.
  outline.clear();
  outlineUv.clear();
  const float hw = size.x * 0.5f;
  const float hh = size.y * 0.5f;
  switch (shape) {
    case AttachmentShape::Sprite: {
      const Sprite* s = sprite.get();
      if (!s || !s->texture) return;
      // The pivot is a fraction of the size: pivot (0.5, 0) with size (2, 4) spans x from -1 to 1
      // and y from 0 to 4.
      const float x0 = -s->pivot.x * size.x;
      const float y0 = -s->pivot.y * size.y;
      const float tw = static_cast<float>(s->texture->width());
      const float th = static_cast<float>(s->texture->height());
      // A sprite without a pixel rectangle shows its whole texture.
      const Rect r = s->rectPixels.width > 0 ? s->rectPixels : Rect{0, 0, tw, th};
      const float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
      outline = {{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}};
      outlineUv = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      return;
    }
    case AttachmentShape::Rect:
      outline = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      outlineUv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      return;
    case AttachmentShape::Ellipse:
      // Stops before a full turn, as that point would repeat the first. With 4 segments and size
      // (2, 4) the points are (1, 0), (0, 2), (-1, 0) and (0, -2).
      for (int i = 0; i < segments; ++i) {
        const float t =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float cx = std::cos(t);
        const float cy = std::sin(t);
        outline.push_back({cx * hw, cy * hh});
        outlineUv.push_back({0.5f + cx * 0.5f, 0.5f + cy * 0.5f});
      }
      return;
    case AttachmentShape::Polygon:
      outline = points;
      // Keeps one texture coordinate per corner, though a polygon has no texture.
      outlineUv.assign(points.size(), Vec2{0, 0});
      return;
  }
}

int SkeletonData::findBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::findSlot(std::string_view slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == slotName) return static_cast<int>(i);
  }
  return -1;
}

const Animation* SkeletonData::findAnimation(std::string_view animationName) const {
  for (const Animation& a : animations) {
    if (a.name == animationName) return &a;
  }
  return nullptr;
}

float SkeletonData::mixSeconds(std::string_view from, std::string_view to) const {
  for (const MixPair& m : mixes) {
    // Pairs have a direction: an entry from idle to wave says nothing about wave to idle.
    if (m.from == from && m.to == to) return m.seconds;
  }
  return defaultMixSeconds;
}

std::string SkeletonData::animationNames() const {
  std::string out;
  for (const Animation& a : animations) out += (out.empty() ? "" : ", ") + a.name;
  return out.empty() ? "(none)" : out;
}

std::string SkeletonData::boneNames() const {
  std::string out;
  for (const BoneData& b : bones) out += (out.empty() ? "" : ", ") + b.name;
  return out.empty() ? "(none)" : out;
}

}  // namespace engine
