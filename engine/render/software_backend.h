#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/worker_team.h"
#include "engine/render/image.h"
#include "engine/render/recorded_frame.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/software_rasterizer.h"

namespace engine {

/// Draws recorded frames on the CPU into an RGBA8 image: the reference every screenshot
/// and frame read comes from. Rows are split into bands drawn on a team of threads sized
/// from the cores this process may run on; each band runs every step in order, so every
/// pixel sees the same writes in the same order as in one pass. Textures drawn scaled on
/// axis-aligned rectangles are drawn from scaled copies kept between frames (ScaledCopies).
/// Main thread only.
class SoftwareBackend {
 public:
  SoftwareBackend();

  /// Draws frame unless it is the one drawn last; returns the image.
  const Image& draw(const RecordedFrame& frame);
  /// Draws only the pixels of regions, unless frame is the one drawn last: the image must
  /// show a frame of the same size that differs from this one only inside them (what
  /// FrameDamage reports); it is drawn whole when its size differs.
  const Image& drawRegions(const RecordedFrame& frame, std::span<const PixelClip> regions);
  /// The last image drawn (empty before the first).
  const Image& image() const { return raster_.frame(); }
  /// True when image() shows frame.
  bool holds(const RecordedFrame& frame) const { return drawnSerial_ == frame.serial(); }

  int drawThreads() const { return drawThreads_; }
  /// Frames rasterized so far.
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  struct PreparedItem {
    std::size_t firstMapped;
    const DrawList::Item* item;
    PixelClip clip;
    ScaledCopy* copy;
  };
  struct PreparedStep {
    const FrameStep* step;
    std::size_t firstItem;
    std::size_t itemCount;
    bool hidden;  // a fill the next step's first item covers opaquely
  };

  void prepare(const RecordedFrame& frame);
  void drawBand(int band);
  void drawBandRegion(int y0, int y1, const PixelClip& region);

  SoftwareRasterizer raster_;
  ScaledCopies copies_;
  std::uint64_t drawnSerial_ = 0;
  std::uint64_t framesDrawn_ = 0;
  std::vector<DrawVertex> mapped_;
  std::vector<PreparedItem> items_;
  std::vector<PreparedStep> steps_;
  std::vector<PixelClip> regions_;
  int rows_ = 0;
  int bands_ = 1;
  const int drawThreads_;
  WorkerTeam team_;
};

}  // namespace engine
