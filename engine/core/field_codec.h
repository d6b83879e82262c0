#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/asset_cache.h"
#include "engine/core/handle.h"
#include "engine/core/json_reader.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"

namespace engine {

class SceneObject;
class Component;
class TypeRegistry;

/// A fault in scene data, at a JSON pointer ("/objects/2/components/0/speed").
using SceneDataError = JsonDataError;

/// What reading a field from scene data may need: the assets, the registered types,
/// where in the file we are, and a way to resolve object paths once every object exists.
class ReadContext : public JsonReader {
 public:
  using Resolver = std::function<void(SceneObject* target)>;

  ReadContext(AssetCache& assets, const TypeRegistry& types) : assets_(assets), types_(types) {}
  virtual ~ReadContext() = default;

  AssetCache& assets() const { return assets_; }
  const TypeRegistry& types() const { return types_; }

  /// Resolves an object path after the whole scene is built; resolve may throw
  /// SceneDataError. An empty path means no reference.
  virtual void deferReference(std::string path, Resolver resolve) = 0;

  /// Registered names of an enum's values, or null when none were registered.
  const std::vector<std::pair<std::string, int>>* enumNames(std::type_index type) const;
  /// Whether the enum was registered as a set of flags.
  bool isFlagEnum(std::type_index type) const;

 private:
  AssetCache& assets_;
  const TypeRegistry& types_;
};

/// Maps objects inside a cloned subtree to their copies, so that references within the
/// subtree point into the clone and references outside it stay as they were.
class CloneMap {
 public:
  void add(const EngineObject* from, EngineObject* to) { map_[from] = to; }
  template <class T>
  T* remap(T* p) const {
    if (!p) return nullptr;
    auto it = map_.find(static_cast<const EngineObject*>(p));
    return it == map_.end() ? p : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const EngineObject*, EngineObject*> map_;
};

/// Path of an object for writing references.
std::string referencePath(const SceneObject* o);
SceneObject* objectOf(Component* c);

/// How one field type is read from scene data, written to dumps and copied by clones.
/// Specialise it for a new field type.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept ReflectedStruct = requires {
  T::kReflected;
};

// Numbers are checked against their field's type: floats finite and within float range,
// integers within their type, so that no value changes silently on the way in.
#define KESTRO_SCALAR_CODEC(Type, readValue)                                          \
  template <>                                                                         \
  struct FieldCodec<Type> {                                                           \
    static void read(const Json& j, Type& out, ReadContext& ctx) { out = readValue; } \
    static void write(const Type& v, Json& out) { out = v; }                          \
    static void copy(const Type& src, Type& dst, const CloneMap&) { dst = src; }      \
  };

KESTRO_SCALAR_CODEC(bool, ctx.readBool(j))
KESTRO_SCALAR_CODEC(int, ctx.readInteger<int>(j))
KESTRO_SCALAR_CODEC(float, ctx.readFloat(j))
KESTRO_SCALAR_CODEC(double, ctx.readDouble(j))
KESTRO_SCALAR_CODEC(std::string, ctx.readString(j))
#undef KESTRO_SCALAR_CODEC

void readFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                ReadContext& ctx, const char* label);

template <>
struct FieldCodec<Vec2> {
  static void read(const Json& j, Vec2& out, ReadContext& ctx) {
    float v[2] = {0, 0};
    readFloats(j, v, 2, 2, ctx, "a 2D vector [x, y]");
    out = {v[0], v[1]};
  }
  static void write(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
  static void copy(const Vec2& s, Vec2& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
  static void read(const Json& j, Vec3& out, ReadContext& ctx) {
    float v[3] = {0, 0, 0};
    readFloats(j, v, 2, 3, ctx, "a vector [x, y] or [x, y, z]");
    out = {v[0], v[1], v[2]};
  }
  static void write(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
  static void copy(const Vec3& s, Vec3& d, const CloneMap&) { d = s; }
};

/// Colours read as [r, g, b] or [r, g, b, a] in 0..1, or as "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static void read(const Json& j, Color& out, ReadContext& ctx);
  static void write(const Color& c, Json& out) { out = Json::array({c.r, c.g, c.b, c.a}); }
  static void copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

/// Refuses a number that is none of an enum's registered values (for flags: that holds a
/// bit no registered value has).
void checkEnumNumber(int value, const std::vector<std::pair<std::string, int>>& names, bool flags,
                     const Json& j, ReadContext& ctx);

/// Enums read as their registered name or as their number.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const Json& j, E& out, ReadContext& ctx) {
    const auto* names = ctx.enumNames(typeid(E));
    if (j.is_number()) {
      const auto value = ctx.readInteger<std::underlying_type_t<E>>(j);
      if (names)
        checkEnumNumber(static_cast<int>(value), *names, ctx.isFlagEnum(typeid(E)), j, ctx);
      out = static_cast<E>(value);
      return;
    }
    if (j.is_string() && names) {
      for (const auto& [name, value] : *names) {
        if (name == j.get<std::string>()) {
          out = static_cast<E>(value);
          return;
        }
      }
      std::string known;
      for (const auto& [name, value] : *names) known += (known.empty() ? "" : ", ") + name;
      ctx.fail("unknown value " + j.dump() + "; expected one of: " + known);
    }
    ctx.fail("expected an enum name or number, got " + describeJsonType(j));
  }
  static void write(const E& v, Json& out) { out = static_cast<int>(v); }
  static void copy(const E& s, E& d, const CloneMap&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    const std::size_t count = ctx.readListSize(j);
    // Sized first: deferred references keep pointers to the elements.
    out.clear();
    out.resize(count);
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.push(i);
      FieldCodec<T>::read(j[i], out[i], ctx);
      ctx.pop();
    }
  }
  static void write(const std::vector<T>& v, Json& out) {
    out = Json::array();
    for (const T& e : v) {
      Json je;
      FieldCodec<T>::write(e, je);
      out.push_back(std::move(je));
    }
  }
  static void copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& m) {
    d.clear();
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::copy(s[i], d[i], m);
  }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static void read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out = {};
      return;
    }
    if (!j.is_string()) ctx.fail("expected an asset path, got " + describeJsonType(j));
    out.path = ctx.readString(j);
    if (!ctx.assets().template hasLoader<T>()) ctx.fail("no loader for this asset type");
    out.asset = ctx.assets().template load<T>(out.path);
    if (!out.asset) ctx.fail("asset \"" + out.path + "\" was not found under the asset root");
  }
  static void write(const AssetRef<T>& v, Json& out) {
    out = v.path.empty() ? Json(nullptr) : Json(v.path);
  }
  static void copy(const AssetRef<T>& s, AssetRef<T>& d, const CloneMap&) { d = s; }
};

/// Resolves a reference target on an object: the object itself or its first component
/// of type T. Throws SceneDataError when the object lacks one.
template <class T>
T* referenceTarget(SceneObject* o, const std::string& pointer);

template <class T>
struct FieldCodec<Handle<T>> {
  static void read(const Json& j, Handle<T>& out, ReadContext& ctx) {
    out = {};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.fail("expected an object path, got " + describeJsonType(j));
    Handle<T>* slot = &out;
    std::string pointer = ctx.pointer();
    ctx.deferReference(j.get<std::string>(), [slot, pointer](SceneObject* o) {
      *slot = Handle<T>(referenceTarget<T>(o, pointer));
    });
  }
  static void write(const Handle<T>& v, Json& out) {
    T* t = v.get();
    if (!t) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_base_of_v<SceneObject, T>) {
      out = referencePath(t);
    } else {
      out = referencePath(objectOf(t));
    }
  }
  static void copy(const Handle<T>& s, Handle<T>& d, const CloneMap& m) {
    d = Handle<T>(m.remap(s.get()));
  }
};

/// Reads a number field that data may only set within range (a count that sizes memory,
/// say), so that a wild value is refused at its place instead of failing later.
template <class M>
void readNumberWithin(const Json& j, M& out, ReadContext& ctx, NumberRange range) {
  static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>,
                "only number fields take a range");
  if constexpr (std::is_floating_point_v<M>) {
    out = static_cast<M>(std::is_same_v<M, float> ? ctx.readFloat(j, range)
                                                  : ctx.readDouble(j, range));
  } else {
    out = ctx.readInteger<M>(j, range);
  }
}

/// Plain structs nested in components (a list of pools, say) declare
/// `static constexpr bool kReflected = true;` and `static void reflect(auto& r)` calling
/// `r("name", &Struct::member)` for each field (`r("count", &Struct::count, NumberRange{0, 100})`
/// for a number that data may only set within a range).
template <ReflectedStruct T>
struct FieldCodec<T> {
  struct Reader {
    const Json& j;
    T& obj;
    ReadContext& ctx;
    std::vector<std::string> names;
    template <class M>
    void operator()(const char* name, M T::*member) {
      names.emplace_back(name);
      if (auto it = j.find(name); it != j.end()) {
        ctx.at(name, [&] { FieldCodec<M>::read(*it, obj.*member, ctx); });
      }
    }
    template <class M>
    void operator()(const char* name, M T::*member, NumberRange range) {
      names.emplace_back(name);
      if (auto it = j.find(name); it != j.end()) {
        ctx.at(name, [&] { readNumberWithin(*it, obj.*member, ctx, range); });
      }
    }
  };
  struct Writer {
    const T& obj;
    Json& out;
    template <class M>
    void operator()(const char* name, M T::*member, NumberRange = {}) {
      FieldCodec<M>::write(obj.*member, out[name]);
    }
  };
  struct Copier {
    const T& src;
    T& dst;
    const CloneMap& map;
    template <class M>
    void operator()(const char*, M T::*member, NumberRange = {}) {
      FieldCodec<M>::copy(src.*member, dst.*member, map);
    }
  };
  static void read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object, got " + describeJsonType(j));
    Reader r{j, out, ctx, {}};
    T::reflect(r);
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find(r.names.begin(), r.names.end(), it.key()) == r.names.end()) {
        ctx.push(it.key());
        std::string known;
        for (const auto& n : r.names) known += (known.empty() ? "" : ", ") + n;
        ctx.fail("unknown field \"" + it.key() + "\"; its fields are: " + known);
      }
    }
  }
  static void write(const T& v, Json& out) {
    out = Json::object();
    Writer w{v, out};
    T::reflect(w);
  }
  static void copy(const T& s, T& d, const CloneMap& m) {
    Copier c{s, d, m};
    T::reflect(c);
  }
};

}  // namespace engine
