/*
 * Reads and checks JSON values for fields: enum numbers, lists of floats and colours. A bad value
 * goes to ctx.fail with a text saying what was expected, and the code after each check relies on
 * that call not returning.
 */
#include "engine/core/field_codec.h"

#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

const std::vector<std::pair<std::string, int>>* ReadContext::enumNames(std::type_index type) const {
  return types_.enumNames(type);
}

bool ReadContext::isFlagEnum(std::type_index type) const {
  return types_.isFlagEnum(type);
}

// Values with a name pass first, negative ones included. For flags named 1, 2 and 4, 5 passes as 4
// + 1, while 8 fails because it has a bit outside 7. Zero passes for flags even without a name.
void checkEnumNumber(int value, const std::vector<std::pair<std::string, int>>& names, bool flags,
                     const Json& j, ReadContext& ctx) {
  unsigned allBits = 0;
  for (const auto& entry : names) {
    if (entry.second == value) return;
    allBits |= static_cast<unsigned>(entry.second);
  }
  if (flags && value >= 0 && (static_cast<unsigned>(value) & ~allBits) == 0) return;
  std::string known;
  for (const auto& [name, v] : names) {
    known += (known.empty() ? "" : ", ") + std::to_string(v) + " (" + name + ")";
  }
  ctx.fail("unknown value " + j.dump() + "; expected " +
           (flags ? "a combination of: " : "one of: ") + known);
}

std::string referencePath(const SceneObject* o) {
  return o ? o->path() : std::string();
}
SceneObject* objectOf(Component* c) {
  return c ? &c->object() : nullptr;
}

// out needs room for maxCount floats. Entries beyond the array's length are left alone, so the
// caller sets their defaults beforehand.
void readFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                ReadContext& ctx, const char* label) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    ctx.fail(std::string("expected ") + label + ", got " + describeJsonType(j));
  }
  for (std::size_t i = 0; i < j.size(); ++i) ctx.at(i, [&] { out[i] = ctx.readFloat(j[i]); });
}

void FieldCodec<Color>::read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
    // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because the text has
    // seven characters.
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  // Preset to 1 so that a three-number colour comes out opaque.
  float v[4] = {1, 1, 1, 1};
  readFloats(j, v, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a] or \"#RRGGBB\"");
  out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
