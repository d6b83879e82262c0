#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/render/draw_list.h"
#include "engine/skeleton/affine2.h"

namespace engine {

class Skeleton;

/// The triangles a posed skeleton draws, slot by slot in draw order, placed by a map from
/// skeleton space to the pass's space (world units or screen pixels). Kept between frames
/// so that a steady skeleton allocates nothing.
class SkeletonMesh {
 public:
  struct Part {
    std::shared_ptr<Texture> texture;  // null: a solid shape
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;  // indices count from the part's first vertex
  };

  /// Rebuilds from the skeleton's current bone transforms; tint multiplies every colour.
  void build(const Skeleton& skeleton, const Affine2& toPass, Color tint);
  /// Adds every part to the list under one key, in draw order.
  void submit(DrawList& list, const DrawSortKey& key) const;

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<Part>& parts() const { return parts_; }
  bool empty() const { return parts_.empty(); }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Part> parts_;
};

}  // namespace engine
