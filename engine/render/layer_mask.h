#pragma once

#include <cstdint>

#include "engine/core/field_codec.h"

namespace engine {

/// A set of culling layers (0..31) as bits. Scene data writes it as a number (-1 for
/// every layer), a list of layer numbers, or "Everything" / "Nothing".
struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask nothing() { return {0u}; }
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < 32 && (bits >> layer) & 1u;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> {
  static void read(const Json& j, LayerMask& out, ReadContext& ctx);
  static void write(const LayerMask& v, Json& out) {
    out = static_cast<std::int64_t>(static_cast<std::int32_t>(v.bits));
  }
  static void copy(const LayerMask& s, LayerMask& d, const CloneMap&) { d = s; }
};

}  // namespace engine
