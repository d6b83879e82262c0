/*
 * Turns a posed skeleton into triangles and hands them to a draw list. A build walks the slots in
 * order and appends each visible attachment to shared vertex and index arrays, with a part
 * recording its ranges and texture. Submitting replays the parts in that same order, so it draws
 * whatever the last build left.
 */
#include "engine/skeleton/skeleton_mesh.h"

#include <span>

#include "engine/skeleton/skeleton.h"

namespace engine {

void SkeletonMesh::build(const Skeleton& skeleton, const Affine2& toPass, Color tint) {
  vertices_.clear();
  indices_.clear();
  parts_.clear();
  const SkeletonData& data = skeleton.data();
  const SkeletonPose& pose = skeleton.pose();
  for (std::size_t s = 0; s < data.slots.size(); ++s) {
    const SlotData& slot = data.slots[s];
    const SlotPose& sp = pose.slots[s];
    // A negative index means no attachment shows; one past the slot's list is skipped too.
    if (sp.attachment < 0 || sp.attachment >= static_cast<int>(slot.attachments.size())) continue;
    const AttachmentData& a = slot.attachments[sp.attachment];
    const Color color = tint * sp.color * a.color;
    const std::size_t corners = a.outline.size();
    if (color.a <= 0 || corners < 3) continue;
    // Applied right to left: the attachment's own offset and rotation, then its bone, then the map
    // to the pass.
    const Affine2 place = toPass * skeleton.boneTransform(slot.bone) *
                          Affine2::fromTrs(a.offset, a.rotationDegrees, {1, 1});
    Part part;
    part.texture = a.shape == AttachmentShape::Sprite ? a.sprite.get()->texture : nullptr;
    part.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    part.firstIndex = static_cast<std::uint32_t>(indices_.size());
    for (std::size_t i = 0; i < corners; ++i)
      vertices_.push_back({place.apply(a.outline[i]), a.outlineUv[i], color});
    // Outlines are convex: a fan around the first corner covers them.
    for (int i = 1; i + 1 < static_cast<int>(corners); ++i) {
      // Indices restart at 0 in each part, matching the vertex span submit passes. Four corners
      // give 0,1,2 and 0,2,3: six indices.
      indices_.push_back(0);
      indices_.push_back(i);
      indices_.push_back(i + 1);
    }
    part.vertexCount = static_cast<std::uint32_t>(corners);
    part.indexCount = static_cast<std::uint32_t>(indices_.size()) - part.firstIndex;
    parts_.push_back(std::move(part));
  }
}

void SkeletonMesh::submit(DrawList& list, const DrawSortKey& key) const {
  for (const Part& p : parts_) {
    list.addTriangles(key, p.texture,
                      std::span<const DrawVertex>(vertices_.data() + p.firstVertex, p.vertexCount),
                      std::span<const int>(indices_.data() + p.firstIndex, p.indexCount));
  }
}

}  // namespace engine
