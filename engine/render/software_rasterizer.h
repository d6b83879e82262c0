#pragma once

#include <span>

#include "engine/core/math/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

struct ScaledCopy;
class ScaledCopies;

/// Pixel bounds [x0, x1) x [y0, y1) in target pixels, origin top-left.
struct PixelClip {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// Draws tinted, textured triangles into an opaque RGBA8 frame (row 0 at the top),
/// blending with premultiplied alpha: texels are read from the texture's premultiplied
/// copy, which the caller builds before drawing from several threads. Sampling honours
/// the texture's filter and wrap mode; pixels are covered by their centres and edges follow
/// the top-left rule, so triangles sharing an edge never blend a pixel twice. Every path
/// fills whole spans per row, steps texture coordinates in 16.16 fixed point and blends in
/// integers. A quad that maps to an axis-aligned rectangle with one tint is an exact copy at
/// scale 1, and a scaled one drawn from a scaled copy is a copy of its rows; a convex quad with
/// affine texture coordinates (a turned sprite) is one polygon.
class SoftwareRasterizer {
 public:
  /// Resizes the frame (contents undefined until cleared).
  void resize(int width, int height);
  Image& frame() { return frame_; }
  const Image& frame() const { return frame_; }

  /// Overwrites the pixels of clip with an opaque colour.
  void fill(const PixelClip& clip, Color color);
  /// vertices hold target pixel positions (origin top-left); every three indices make a
  /// triangle. A null texture draws the vertex colours alone.
  /// copy, where given, is scaledCopyFor's answer for the same draw: the rectangle is drawn
  /// from it, sampling the rows it lacks.
  void drawTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices,
                     const Texture* texture, const PixelClip& clip, ScaledCopy* copy = nullptr);
  /// True when the draw (a textured rectangle) overwrites every pixel of area whatever was
  /// under it: an opaque texture, an opaque tint. What is drawn there before can be left out.
  bool coversOpaquely(std::span<const DrawVertex> vertices, std::span<const int> indices,
                      const Texture* texture, const PixelClip& clip, const PixelClip& area) const;
  /// The scaled copy (in copies) that a textured axis-aligned rectangle drawn scaled is
  /// drawn from; null for any other draw, for one at scale 1 and where copies refuse.
  /// Main thread, before the drawing threads start.
  ScaledCopy* scaledCopyFor(std::span<const DrawVertex> vertices, std::span<const int> indices,
                            const Texture* texture, const PixelClip& clip,
                            ScaledCopies& copies) const;

 private:
  bool drawRectangle(std::span<const DrawVertex> vertices, std::span<const int> indices,
                     const Texture* texture, const PixelClip& clip, ScaledCopy* copy);
  bool drawConvexQuad(std::span<const DrawVertex> vertices, std::span<const int> indices,
                      const Texture* texture, const PixelClip& clip);
  void drawTriangle(const DrawVertex& va, const DrawVertex& vb, const DrawVertex& vc,
                    const Texture* texture, const PixelClip& clip);
  Image frame_;
};

}  // namespace engine
