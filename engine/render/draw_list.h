#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"
#include "engine/render/texture.h"

namespace engine {

/// A textured, tinted quad. Corners go bottom-left, bottom-right, top-right, top-left in
/// the pass's space: world units for camera passes, screen pixels (origin bottom-left) for
/// the overlay (UI) pass. uv (0, 0) is the texture's bottom-left, (1, 1) its top-right.
struct DrawQuad {
  std::shared_ptr<Texture> texture;  // null: a solid colour
  Vec2 corners[4];
  Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Color color = Color::white();
};

/// One vertex of a triangle list (meshes such as skeleton attachments).
struct DrawVertex {
  Vec2 position;
  Vec2 uv;
  Color color = Color::white();
};

/// Draw order: sorting layer index, then order in layer, then depth (world z: larger,
/// farther, drawn first), then submission order.
struct DrawSortKey {
  int layer = 0;
  int order = 0;
  float depth = 0;
};

/// What drawing components submit for one pass. Buffers are kept between frames so that a
/// steady scene allocates nothing. Clip rectangles are in screen pixels, origin bottom-left,
/// and nest by intersection; an item keeps the clip that was current when it was added.
class DrawList {
 public:
  struct Item {
    DrawSortKey key;
    std::uint32_t sequence = 0;
    std::int32_t clip = -1;  // index into clips(), -1 for none
    const Texture* texture = nullptr;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };

  void add(const DrawSortKey& key, const DrawQuad& quad);
  /// Indices refer to `vertices` (0-based); every three make a triangle.
  void addTriangles(const DrawSortKey& key, const std::shared_ptr<Texture>& texture,
                    std::span<const DrawVertex> vertices, std::span<const int> indices);
  void pushClip(Rect screenPixels);
  void popClip();

  /// Empties the list, keeping its memory.
  void clear();
  /// Stable sort by key.
  void sort();

  const std::vector<Item>& items() const { return items_; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Rect>& clips() const { return clips_; }
  /// The items' textures (null for untextured items), held until clear().
  const std::vector<std::shared_ptr<Texture>>& textures() const { return alive_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  void keepAlive(const std::shared_ptr<Texture>& texture);

  std::vector<Item> items_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  std::vector<std::int32_t> clipStack_;
  // Every item's texture stays alive until the list is cleared, whoever made it.
  std::vector<std::shared_ptr<Texture>> alive_;
  std::uint32_t nextSequence_ = 0;
};

}  // namespace engine
