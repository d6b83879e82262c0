/*
 * Works out which rectangles of the target can differ between two successive frames. Each frame is
 * flattened into a snapshot of fills and draws, with vertices already mapped to target pixels.
 * update() matches the new snapshot against the held one from both ends, and passes the reach of
 * each op left in between to addRegion(), which merges them into a short list. next_ must be
 * filled before that, since addRegion() clips to its size. The snapshots then swap roles, so their
 * buffers are reused.
 */
#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/clipped_items.h"

namespace engine {

namespace {

// Beyond this share of the frame, damage is drawn as the whole frame.
constexpr double kMostOfTheFrame = 0.6;

PixelClip unite(const PixelClip& a, const PixelClip& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Touching counts: the two become one rectangle at no cost.
bool meets(const PixelClip& a, const PixelClip& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Widened to 64 bits before multiplying, so a large target cannot overflow int.
std::int64_t area(const PixelClip& r) {
  return r.empty() ? 0 : std::int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
}

// The pixels whose centres the vertices may cover, within clip, a pixel to spare.
PixelClip reachOf(std::span<const DrawVertex> vertices, const PixelClip& clip) {
  // Needs at least one vertex; take() skips items that have none.
  float x0 = vertices[0].position.x;
  float y0 = vertices[0].position.y;
  float x1 = x0;
  float y1 = y0;
  for (const DrawVertex& v : vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    return clip;
  }
  // Both round outward and go one pixel further, then stop at the clip edge: x from 10.4 to 20.2
  // becomes 9 to 22. A box wholly to one side of the clip comes out with its edges crossed.
  const auto lo = [](float v, int limit) {
    return static_cast<int>(std::max<double>(limit, std::floor(v) - 1));
  };
  const auto hi = [](float v, int limit) {
    return static_cast<int>(std::min<double>(limit, std::ceil(v) + 1));
  };
  return {lo(x0, clip.x0), lo(y0, clip.y0), hi(x1, clip.x1), hi(y1, clip.y1)};
}

}  // namespace

void FrameDamage::Snapshot::take(const RecordedFrame& frame) {
  width = frame.width();
  height = frame.height();
  ops.clear();
  vertices.clear();
  indices.clear();
  textures.clear();
  for (const FrameStep& step : frame.steps()) {
    if (step.kind == FrameStep::Kind::Fill) {
      Op op;
      op.clip = step.clip;
      op.reach = step.clip;
      op.color = step.color;
      ops.push_back(op);
      continue;
    }
    const DrawList& list = *step.list;
    const PixelMapping& m = step.mapping;
    textures.insert(textures.end(), list.textures().begin(), list.textures().end());
    forEachClippedItem(
        list, step.clip, height, [&](const DrawList::Item& item, const PixelClip& clip) {
          if (item.vertexCount == 0) return;
          Op op;
          op.kind = FrameStep::Kind::Draw;
          op.clip = clip;
          op.texture = item.texture;
          if (item.texture) {
            op.textureVersion = item.texture->version();
            op.textureDesc = item.texture->desc();
          }
          // Offsets are into the snapshot's own arrays. The indices are copied unchanged because
          // they count from the item's first vertex, so an item compares equal wherever it sits in
          // its list.
          op.firstVertex = static_cast<std::uint32_t>(vertices.size());
          op.vertexCount = item.vertexCount;
          op.firstIndex = static_cast<std::uint32_t>(indices.size());
          op.indexCount = item.indexCount;
          for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
            DrawVertex v = list.vertices()[item.firstVertex + i];
            // Mapping here makes a camera move show up as changed positions, even when the world
            // vertices stay the same.
            v.position = {m.ax * v.position.x + m.bx, m.ay * v.position.y + m.by};
            vertices.push_back(v);
          }
          const auto first = list.indices().begin() + item.firstIndex;
          indices.insert(indices.end(), first, first + item.indexCount);
          op.reach = reachOf(std::span(vertices).subspan(op.firstVertex, op.vertexCount), clip);
          ops.push_back(op);
        });
  }
}

bool FrameDamage::sameOp(const Snapshot& a, const Op& x, const Snapshot& b, const Op& y) {
  const auto sameClip = [](const PixelClip& p, const PixelClip& q) {
    return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1;
  };
  if (x.kind != y.kind || !sameClip(x.clip, y.clip)) return false;
  if (x.kind == FrameStep::Kind::Fill) return x.color == y.color;
  // The pointer alone would miss a texture whose pixels or sampling changed. Counts are compared
  // first, so that the array comparisons below read equal lengths from both snapshots.
  if (x.texture != y.texture || x.textureVersion != y.textureVersion ||
      x.textureDesc.filter != y.textureDesc.filter || x.textureDesc.wrap != y.textureDesc.wrap ||
      x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) {
    return false;
  }
  // Bytes, not floats: a NaN position is the same draw as itself.
  return std::memcmp(&a.vertices[x.firstVertex], &b.vertices[y.firstVertex],
                     sizeof(DrawVertex) * x.vertexCount) == 0 &&
         std::equal(a.indices.begin() + x.firstIndex,
                    a.indices.begin() + x.firstIndex + x.indexCount,
                    b.indices.begin() + y.firstIndex);
}

// Keeps the regions free of overlap and contact. Each merge enlarges r, which may then meet a
// region already passed over, so the scan starts again until nothing meets it.
void FrameDamage::addRegion(PixelClip r) {
  r = intersect(r, {0, 0, next_.width, next_.height});
  if (r.empty()) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = regions_.begin(); it != regions_.end(); ++it) {
      if (meets(*it, r)) {
        r = unite(r, *it);
        regions_.erase(it);
        merged = true;
        break;
      }
    }
  }
  if (regions_.size() < kMaxRegions) {
    regions_.push_back(r);
    return;
  }
  // Too many: r joins the region it grows least.
  auto best = regions_.begin();
  // Growth is the area the union adds beyond both parts: 10x10 squares 10 pixels apart in a row
  // unite to 300, a growth of 100. Regions left here do not meet r, so growth is not negative and
  // -1 can mean none yet.
  std::int64_t bestGrowth = -1;
  for (auto it = regions_.begin(); it != regions_.end(); ++it) {
    const std::int64_t growth = area(unite(*it, r)) - area(*it) - area(r);
    if (bestGrowth < 0 || growth < bestGrowth) {
      best = it;
      bestGrowth = growth;
    }
  }
  const PixelClip joined = unite(*best, r);
  regions_.erase(best);
  // The joined rectangle may meet other regions, so it goes through the merge again. One region
  // was removed, so there is room and this call does not recurse further.
  addRegion(joined);
}

void FrameDamage::forget() {
  holds_ = false;
}

const std::vector<PixelClip>& FrameDamage::update(const RecordedFrame& frame) {
  next_.take(frame);
  regions_.clear();
  const PixelClip full{0, 0, next_.width, next_.height};
  whole_ = !holds_ || held_.width != next_.width || held_.height != next_.height;
  if (!whole_) {
    const std::vector<Op>& a = held_.ops;
    const std::vector<Op>& b = next_.ops;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && sameOp(held_, a[head], next_, b[head])) ++head;
    std::size_t tail = 0;
    // Subtracting head stops an op from being matched from both ends. From A, B, C to A, X, B, C,
    // head is 1 and tail is 2, leaving only X.
    while (tail < a.size() - head && tail < b.size() - head &&
           sameOp(held_, a[a.size() - 1 - tail], next_, b[b.size() - 1 - tail])) {
      ++tail;
    }
    // The old reach counts as well as the new one: a moved item uncovers the pixels it left.
    for (std::size_t i = head; i < a.size() - tail; ++i) addRegion(a[i].reach);
    for (std::size_t i = head; i < b.size() - tail; ++i) addRegion(b[i].reach);
    std::int64_t changed = 0;
    // The regions do not overlap, so their areas add up without counting a pixel twice.
    for (const PixelClip& r : regions_) changed += area(r);
    whole_ = static_cast<double>(changed) > kMostOfTheFrame * static_cast<double>(area(full));
  }
  if (whole_) {
    regions_.clear();
    // A frame of no size gives an empty list although wholeFrame() is true.
    if (!full.empty()) regions_.push_back(full);
  }
  // next_ now holds the older frame, and its textures, until the next update refills it.
  std::swap(held_, next_);
  holds_ = true;
  return regions_;
}

}  // namespace engine
