/*
 * Gathers one pass's quads and triangles into shared vertex and index buffers, with one item per
 * accepted call holding its ranges, key and clip. Sorting moves only the items, so their ranges
 * stay valid. Stored indices count from the item's own first vertex, and whoever draws them must
 * add the offset. The clip stack holds positions in clips_, so an item's clip can still be read
 * after it is popped.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::keepAlive(const std::shared_ptr<Texture>& texture) {
  alive_.push_back(texture);
}

void DrawList::add(const DrawSortKey& key, const DrawQuad& quad) {
  Item item;
  item.key = key;
  item.sequence = nextSequence_++;
  item.clip = clipStack_.empty() ? -1 : clipStack_.back();
  item.texture = quad.texture.get();
  item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  item.vertexCount = 4;
  item.firstIndex = static_cast<std::uint32_t>(indices_.size());
  item.indexCount = 6;
  for (int i = 0; i < 4; ++i) vertices_.push_back({quad.corners[i], quad.uv[i], quad.color});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
  items_.push_back(item);
  // The item holds only a raw pointer; this shared one keeps the texture from being freed before
  // clear.
  keepAlive(quad.texture);
}

void DrawList::addTriangles(const DrawSortKey& key, const std::shared_ptr<Texture>& texture,
                            std::span<const DrawVertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  Item item;
  item.key = key;
  item.sequence = nextSequence_++;
  item.clip = clipStack_.empty() ? -1 : clipStack_.back();
  item.texture = texture.get();
  item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  item.vertexCount = static_cast<std::uint32_t>(vertices.size());
  item.firstIndex = static_cast<std::uint32_t>(indices_.size());
  // Drops an incomplete last triangle: 8 indices become 6.
  const std::size_t whole = indices.size() - indices.size() % 3;
  item.indexCount = static_cast<std::uint32_t>(whole);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const int n = static_cast<int>(vertices.size());
  for (std::size_t i = 0; i < whole; ++i) {
    // Keeps each index inside this item's vertices: with 4 of them, 9 becomes 3 and -1 becomes 0.
    indices_.push_back(std::clamp(indices[i], 0, n - 1));
  }
  items_.push_back(item);
  keepAlive(texture);
}

void DrawList::pushClip(Rect r) {
  if (!clipStack_.empty()) {
    const Rect& outer = clips_[static_cast<std::size_t>(clipStack_.back())];
    const float x0 = std::max(r.x, outer.x);
    const float y0 = std::max(r.y, outer.y);
    const float x1 = std::min(r.xMax(), outer.xMax());
    const float y1 = std::min(r.yMax(), outer.yMax());
    // Rectangles that do not overlap give a zero size, which is still pushed so that each pushClip
    // keeps its matching popClip.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  clipStack_.push_back(static_cast<std::int32_t>(clips_.size() - 1));
}

void DrawList::popClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  clipStack_.clear();
  alive_.clear();
  nextSequence_ = 0;
}

void DrawList::sort() {
  // std::sort is not stable by itself; the unique sequence number settles equal keys in submission
  // order.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
    return a.sequence < b.sequence;
  });
}

}  // namespace engine
