#include "engine/render/layer_mask.h"

namespace engine {

void FieldCodec<LayerMask>::read(const Json& j, LayerMask& out, ReadContext& ctx) {
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < INT32_MIN || v > UINT32_MAX) ctx.fail("layer mask out of 32-bit range");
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
    LayerMask m = LayerMask::nothing();
    for (const auto& e : j) {
      if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() > 31) {
        ctx.fail("a layer mask list holds layer numbers 0..31");
      }
      m.bits |= 1u << e.get<int>();
    }
    out = m;
    return;
  }
  ctx.fail("expected a layer mask (number, list of layers or \"Everything\"/\"Nothing\"), got " +
           describeJsonType(j));
}

}  // namespace engine
