/*
 * Reads a layer mask from a JSON number, name or list and reports other input through the context.
 */
#include "engine/render/layer_mask.h"

namespace engine {

void FieldCodec<LayerMask>::read(const Json& j, LayerMask& out, ReadContext& ctx) {
  if (j.is_number()) {
    // Covers signed and unsigned 32-bit values: -1 and 4294967295 both become 0xFFFFFFFF in the
    // cast.
    const auto v = ctx.readInteger<std::int64_t>(j, {INT32_MIN, UINT32_MAX});
    out.bits = static_cast<std::uint32_t>(v);
    return;
  }
  if (j.is_string()) {
    const auto s = j.get<std::string>();
    if (s == "Everything") {
      out = LayerMask::everything();
      return;
    }
    if (s == "Nothing") {
      out = LayerMask::nothing();
      return;
    }
    ctx.fail("unknown layer mask \"" + s +
             "\"; expected \"Everything\", \"Nothing\", a number "
             "or a list of layers 0..31");
  }
  if (j.is_array()) {
    // Bits gather in a local mask, assigned after the whole list is read; [0, 3, 3] gives 9.
    LayerMask m = LayerMask::nothing();
    for (std::size_t i = 0; i < ctx.readListSize(j, 32); ++i) {
      ctx.at(i, [&] { m.bits |= 1u << ctx.readInteger<int>(j[i], {0, 31}); });
    }
    out = m;
    return;
  }
  ctx.fail("expected a layer mask (number, list of layers or \"Everything\"/\"Nothing\"), got " +
           describeJsonType(j));
}

}  // namespace engine
