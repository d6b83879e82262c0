/*
 * Draws a recorded frame on the CPU in two phases. The calling thread first maps vertices to
 * pixels, clips items and looks up scaled copies; then a worker team runs the prepared steps, one
 * horizontal band per thread. The bands share the prepared lists, which stay unchanged while they
 * draw, and write separate rows of the image. A frame whose serial matches the last one drawn
 * skips both phases.
 */
#include "engine/render/software_backend.h"

#include <algorithm>

#include "engine/render/clipped_items.h"

namespace engine {

namespace {

// The most drawing threads for one frame, and the fewest rows worth a thread of their own.
constexpr int kMaxDrawThreads = 8;
constexpr int kMinBandRows = 48;

}  // namespace

SoftwareBackend::SoftwareBackend() : drawThreads_(std::clamp(usableCores(), 1, kMaxDrawThreads)) {}

void SoftwareBackend::prepare(const RecordedFrame& frame) {
  copies_.beginFrame();
  mapped_.clear();
  items_.clear();
  steps_.clear();
  for (const FrameStep& step : frame.steps()) {
    // The step's items start at the current end of items_; the count is filled in once they are
    // collected.
    PreparedStep prepared{&step, items_.size(), 0, false};
    if (step.kind == FrameStep::Kind::Draw) {
      const DrawList& list = *step.list;
      const PixelMapping& m = step.mapping;
      const auto& verts = list.vertices();
      const auto& indices = list.indices();
      forEachClippedItem(
          list, step.clip, frame.height(), [&](const DrawList::Item& item, const PixelClip& clip) {
            // Textures build their premultiplied copies here, before the bands share them.
            if (item.texture) item.texture->premultipliedPixels();
            // An offset rather than a pointer, because mapped_ may reallocate as later items are
            // added.
            const std::size_t first = mapped_.size();
            for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
              DrawVertex v = verts[item.firstVertex + i];
              v.position = {m.ax * v.position.x + m.bx, m.ay * v.position.y + m.by};
              mapped_.push_back(v);
            }
            ScaledCopy* copy = nullptr;
            if (item.texture) {
              // Null means no copy fits this item, and its texture is then sampled while drawing.
              copy = raster_.scaledCopyFor(
                  std::span<const DrawVertex>(mapped_).subspan(first),
                  std::span<const int>(indices).subspan(item.firstIndex, item.indexCount),
                  item.texture, clip, copies_);
            }
            items_.push_back({first, &item, clip, copy});
          });
      prepared.itemCount = items_.size() - prepared.firstItem;
      // Dropping empty draws means each kept draw has a valid firstItem, which the loop below
      // reads, and lets a fill be compared with the next draw that has items.
      if (prepared.itemCount == 0) continue;
    }
    steps_.push_back(prepared);
  }
  // No clear under an opaque background: the fill is overwritten whole.
  for (std::size_t i = 0; i + 1 < steps_.size(); ++i) {
    PreparedStep& fill = steps_[i];
    const PreparedStep& next = steps_[i + 1];
    if (fill.step->kind != FrameStep::Kind::Fill || next.step->kind != FrameStep::Kind::Draw) {
      continue;
    }
    const PreparedItem& p = items_[next.firstItem];
    fill.hidden = raster_.coversOpaquely(
        std::span<const DrawVertex>(mapped_).subspan(p.firstMapped, p.item->vertexCount),
        std::span<const int>(next.step->list->indices())
            .subspan(p.item->firstIndex, p.item->indexCount),
        p.item->texture, p.clip, fill.step->clip);
  }
}

void SoftwareBackend::drawBand(int band) {
  // Each band ends where the next begins, so no row is missed or drawn twice: 100 rows in 3 bands
  // give 0-33, 33-66 and 66-100.
  const int y0 = rows_ * band / bands_;
  const int y1 = rows_ * (band + 1) / bands_;
  for (const PixelClip& region : regions_) drawBandRegion(y0, y1, region);
}

void SoftwareBackend::drawBandRegion(int y0, int y1, const PixelClip& region) {
  // Narrows a clip to this region and band. Vertices are passed on whole, so samples don't shift
  // at band edges.
  const auto within = [&](PixelClip clip) {
    clip = intersect(clip, region);
    clip.y0 = std::max(clip.y0, y0);
    clip.y1 = std::min(clip.y1, y1);
    return clip;
  };
  for (const PreparedStep& s : steps_) {
    if (s.step->kind == FrameStep::Kind::Fill) {
      if (s.hidden) continue;
      const PixelClip clip = within(s.step->clip);
      if (!clip.empty()) raster_.fill(clip, s.step->color);
      continue;
    }
    const auto& indices = s.step->list->indices();
    for (std::size_t i = s.firstItem; i < s.firstItem + s.itemCount; ++i) {
      const PreparedItem& p = items_[i];
      const PixelClip clip = within(p.clip);
      if (clip.empty()) continue;
      raster_.drawTriangles(
          std::span<const DrawVertex>(mapped_).subspan(p.firstMapped, p.item->vertexCount),
          std::span<const int>(indices).subspan(p.item->firstIndex, p.item->indexCount),
          p.item->texture, clip, p.copy);
    }
  }
}

const Image& SoftwareBackend::draw(const RecordedFrame& frame) {
  const PixelClip whole{0, 0, frame.width(), frame.height()};
  return drawRegions(frame, std::span(&whole, 1));
}

const Image& SoftwareBackend::drawRegions(const RecordedFrame& frame,
                                          std::span<const PixelClip> regions) {
  if (holds(frame)) return raster_.frame();
  const int w = frame.width();
  const int h = frame.height();
  regions_.assign(regions.begin(), regions.end());
  // After a resize the old pixels no longer line up with the new rows, so the requested regions
  // give way to the whole image.
  if (raster_.frame().width != w || raster_.frame().height != h) {
    raster_.resize(w, h);
    regions_.assign(1, PixelClip{0, 0, w, h});
  }
  prepare(frame);
  rows_ = raster_.frame().height;
  // Small images get fewer bands: 100 rows make 2, and anything under 96 rows is drawn as one.
  bands_ = std::clamp(rows_ / kMinBandRows, 1, drawThreads_);
  // Capturing only this keeps the call small enough to need no heap.
  team_.run(bands_, [this](int band) { drawBand(band); });
  drawnSerial_ = frame.serial();
  ++framesDrawn_;
  return raster_.frame();
}

}  // namespace engine
