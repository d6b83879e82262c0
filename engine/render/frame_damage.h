#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/recorded_frame.h"
#include "engine/render/texture.h"

namespace engine {

/// Keeps what the last presented frame drew, in target pixels, and tells which pixels the
/// next frame may change. Frames are compared step by step and item by item: the same
/// fills, and the same items with the same texture (and texture version), tint, clip and
/// pixel positions. Past the steps the two frames share at their start and at their end,
/// every step of either frame damages the pixels it may touch; no other pixel can differ,
/// since each pixel's value follows from the steps that touch it, in order. The textures
/// of the frame held are kept alive, so no other texture can take their place in memory.
class FrameDamage {
 public:
  /// The most rectangles a damage is kept as; more are merged.
  static constexpr std::size_t kMaxRegions = 16;

  /// Compares frame with the one held, then holds frame. The result: no rectangle when
  /// nothing changed; the whole frame when its size changed, when nothing was held, or
  /// when most of it changed; else the rectangles that changed, none overlapping.
  const std::vector<PixelClip>& update(const RecordedFrame& frame);
  /// The next update reports the whole frame (the window was exposed or resized).
  void forget();
  /// True when the last update reported the whole frame.
  bool wholeFrame() const { return whole_; }

 private:
  struct Op {
    FrameStep::Kind kind = FrameStep::Kind::Fill;
    PixelClip clip;   // the pixels it may write
    PixelClip reach;  // clip narrowed to the pixels its vertices cover
    Color color;      // a fill's
    const Texture* texture = nullptr;
    std::uint64_t textureVersion = 0;
    TextureDesc textureDesc;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };
  struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<Op> ops;
    std::vector<DrawVertex> vertices;  // in target pixels
    std::vector<int> indices;
    std::vector<std::shared_ptr<Texture>> textures;
    void take(const RecordedFrame& frame);
  };

  static bool sameOp(const Snapshot& a, const Op& x, const Snapshot& b, const Op& y);
  void addRegion(PixelClip r);

  Snapshot held_;
  Snapshot next_;
  bool holds_ = false;
  bool whole_ = true;
  std::vector<PixelClip> regions_;
};

}  // namespace engine
