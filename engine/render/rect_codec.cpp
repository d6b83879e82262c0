/*
 * Reads a rectangle from JSON, given either as an array of four numbers or as an object that must
 * have all four keys, and reports any other shape through the context.
 */
#include "engine/render/rect_codec.h"

namespace engine {

void FieldCodec<Rect>::read(const Json& j, Rect& out, ReadContext& ctx) {
  if (j.is_array()) {
    float v[4] = {0, 0, 0, 0};
    readFloats(j, v, 4, 4, ctx, "a rectangle [x, y, width, height]");
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  if (j.is_object()) {
    // Starts apart from out, which is assigned only after the loop; keys other than these four are
    // ignored.
    Rect r;
    const std::pair<const char*, float*> keys[] = {
        {"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}};
    for (const auto& [key, slot] : keys) {
      auto it = j.find(key);
      if (it == j.end()) ctx.fail(std::string("a rectangle object needs a number \"") + key + "\"");
      float* target = slot;  // a structured binding cannot be captured by every compiler
      ctx.at(key, [&] { *target = ctx.readFloat(*it); });
    }
    out = r;
    return;
  }
  ctx.fail("expected a rectangle [x, y, width, height], got " + describeJsonType(j));
}

}  // namespace engine
