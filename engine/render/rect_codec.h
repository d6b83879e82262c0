#pragma once

#include "engine/core/field_codec.h"
#include "engine/core/math/rect.h"

namespace engine {

/// Rectangles read as [x, y, width, height] or {"x", "y", "width", "height"}.
template <>
struct FieldCodec<Rect> {
  static void read(const Json& j, Rect& out, ReadContext& ctx);
  static void write(const Rect& r, Json& out) { out = Json::array({r.x, r.y, r.width, r.height}); }
  static void copy(const Rect& s, Rect& d, const CloneMap&) { d = s; }
};

}  // namespace engine
