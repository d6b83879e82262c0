#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/render/draw_list.h"
#include "engine/render/software_rasterizer.h"

namespace engine {

/// Maps a pass's coordinates to target pixels (origin top-left): X = ax * x + bx, and
/// Y = ay * y + by.
struct PixelMapping {
  float ax = 1;
  float bx = 0;
  float ay = -1;
  float by = 0;
};

/// The pixels of a rectangle in pass pixels (origin bottom-left), rounded to the nearest
/// pixel edges, as target pixels (origin top-left).
PixelClip toPixelClip(const Rect& screenPixels, int targetHeight);
PixelClip intersect(const PixelClip& a, const PixelClip& b);

/// One step of a frame, in drawing order: an opaque fill of a rectangle, or a sorted draw
/// list mapped to pixels and clipped to a rectangle.
struct FrameStep {
  enum class Kind { Fill, Draw };
  Kind kind = Kind::Fill;
  PixelClip clip;
  Color color;                     // Fill
  const DrawList* list = nullptr;  // Draw
  PixelMapping mapping;            // Draw
};

/// A frame as the render service built it: what to draw, not yet drawn. It is kept until
/// the next frame is recorded, so a backend can draw it then or later, when the frame is
/// read. Draw lists are pooled: a steady scene allocates nothing here.
class RecordedFrame {
 public:
  /// Starts a frame of width x height, every pixel black until a step covers it.
  void begin(int width, int height);
  /// An opaque fill; fills before it that it covers whole are dropped, since nothing drawn
  /// in between could show.
  void fill(const PixelClip& clip, Color color);
  /// A list to fill now and pass to draw(); it lives until the next begin().
  DrawList& newList();
  void draw(const DrawList& list, const PixelClip& clip, const PixelMapping& mapping);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<FrameStep>& steps() const { return steps_; }
  /// Counts begin() calls: backends that keep a drawn copy compare it with theirs.
  std::uint64_t serial() const { return serial_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::uint64_t serial_ = 0;
  std::vector<FrameStep> steps_;
  std::vector<std::unique_ptr<DrawList>> lists_;
  std::size_t listsUsed_ = 0;
};

}  // namespace engine
