#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/routine.h"
#include "engine/core/scene_event.h"
#include "engine/core/scene_object.h"

namespace engine {

/// A field a scene may set on a component.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, ReadContext&)> read;
  std::function<void(const Component&, Json&)> write;
  std::function<void(const Component&, Component&, const CloneMap&)> copy;
  /// Writes one element of a float, vector or colour field (index 0 for a float); empty for
  /// fields of other kinds. Animation clips drive fields through it.
  std::function<void(Component&, int index, float value)> setFloat;
};

/// The float elements of a field type that animation clips can drive: 1 for float, 2 or 3
/// for vectors, 4 for colours, 0 for anything else.
template <class M>
constexpr int floatElementsOf() {
  if constexpr (std::is_same_v<M, float>) return 1;
  if constexpr (std::is_same_v<M, Vec2>) return 2;
  if constexpr (std::is_same_v<M, Vec3>) return 3;
  if constexpr (std::is_same_v<M, Color>) return 4;
  return 0;
}

template <class M>
void setFloatElement(M& m, int index, float value) {
  if constexpr (std::is_same_v<M, float>) {
    m = value;
  } else if constexpr (std::is_same_v<M, Vec2>) {
    (index == 0 ? m.x : m.y) = value;
  } else if constexpr (std::is_same_v<M, Vec3>) {
    (index == 0 ? m.x : index == 1 ? m.y : m.z) = value;
  } else if constexpr (std::is_same_v<M, Color>) {
    (index == 0 ? m.r : index == 1 ? m.g : index == 2 ? m.b : m.a) = value;
  }
}

/// An operation a scene event, a control or a scheduled call may run by name.
struct OperationInfo {
  std::string name;
  ArgumentType argument = ArgumentType::None;
  std::function<void(Component&, const Argument&)> call;
};

/// What the engine knows of one component type.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  /// Own fields and operations first, then the base type's.
  const FieldInfo* findField(std::string_view field) const;
  const OperationInfo* findOperation(std::string_view operation) const;
  bool isA(const TypeInfo& other) const;
  template <class Fn>
  void forEachField(Fn&& fn) const {
    if (base) base->forEachField(fn);
    for (const FieldInfo& f : fields) fn(f);
  }
};

template <class T>
class TypeBuilder;

/// Every component type the scenes may name, registered once at start-up with the
/// fields and operations scene data may use. Owned by the engine.
class TypeRegistry {
 public:
  template <class T>
  TypeBuilder<T> add(std::string name);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const TypeInfo* typeOf(const Component& c) const { return find(typeid(c)); }

  template <class E>
  void addEnum(std::vector<std::pair<std::string, E>> names) {
    auto& list = enums_[typeid(E)];
    list.clear();
    for (auto& [n, v] : names) list.emplace_back(std::move(n), static_cast<int>(v));
  }
  /// Registers a set of flags: data may give a name or any number whose bits are all
  /// among the named values' bits.
  template <class E>
  void addFlagEnum(std::vector<std::pair<std::string, E>> names) {
    addEnum<E>(std::move(names));
    flagEnums_.insert(typeid(E));
  }
  const std::vector<std::pair<std::string, int>>* enumNames(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
  }
  bool isFlagEnum(std::type_index type) const { return flagEnums_.contains(type); }

  /// Runs a registered operation on c by name; false when c's type has none of that name.
  bool callOperation(Component& c, std::string_view name, const Argument& argument) const;

 private:
  template <class T>
  friend class TypeBuilder;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::type_index, std::vector<std::pair<std::string, int>>> enums_;
  std::set<std::type_index> flagEnums_;
};

template <class A>
struct ArgumentTraits;
template <>
struct ArgumentTraits<bool> {
  static constexpr ArgumentType kType = ArgumentType::Bool;
};
template <>
struct ArgumentTraits<int> {
  static constexpr ArgumentType kType = ArgumentType::Int;
};
template <>
struct ArgumentTraits<float> {
  static constexpr ArgumentType kType = ArgumentType::Float;
};
template <>
struct ArgumentTraits<std::string> {
  static constexpr ArgumentType kType = ArgumentType::String;
};

/// Converts a scene argument to the operation's parameter; ints pass for floats.
template <class A>
A argumentAs(const Argument& a) {
  if constexpr (std::is_same_v<A, float>) {
    if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  }
  if (const A* v = std::get_if<A>(&a)) return *v;
  throw std::invalid_argument(std::string("operation expects ") +
                              argumentTypeName(ArgumentTraits<A>::kType) + ", got " +
                              argumentTypeName(argumentTypeOf(a)));
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Inherit the fields and operations of an already registered base type.
  template <class B>
  TypeBuilder& base(const TypeRegistry& registry) {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = registry.find(typeid(B));
    return *this;
  }

  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    return fieldOf<T>(std::move(name), member);
  }

  /// A field T has from a base that is not a registered type of its own (a mix-in such as
  /// the skeleton controls or a label's text).
  template <class M, class Owner>
  requires(std::is_base_of_v<Owner, T> &&
           !std::is_same_v<Owner, T>) TypeBuilder& field(std::string name, M Owner::*member) {
    return fieldOf<Owner>(std::move(name), member);
  }

  /// Operations T has from such a base.
  template <class Owner>
  requires(std::is_base_of_v<Owner, T> &&
           !std::is_same_v<Owner, T>) TypeBuilder& operation(std::string name,
                                                             void (Owner::*fn)()) {
    info_.operations.push_back(
        {std::move(name), ArgumentType::None, [fn](Component& c, const Argument&) {
           Owner& owner = static_cast<T&>(c);
           (owner.*fn)();
         }});
    return *this;
  }
  template <class A, class Owner>
  requires(std::is_base_of_v<Owner, T> &&
           !std::is_same_v<Owner, T>) TypeBuilder& operation(std::string name,
                                                             void (Owner::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.operations.push_back(
        {std::move(name), ArgumentTraits<Plain>::kType, [fn](Component& c, const Argument& a) {
           Owner& owner = static_cast<T&>(c);
           (owner.*fn)(argumentAs<Plain>(a));
         }});
    return *this;
  }

  /// A number field that scene data may only set within range.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member, NumberRange range) {
    field(std::move(name), member);
    info_.fields.back().read = [member, range](Component& c, const Json& j, ReadContext& ctx) {
      readNumberWithin(j, static_cast<T&>(c).*member, ctx, range);
    };
    return *this;
  }

  TypeBuilder& operation(std::string name, void (T::*fn)()) {
    info_.operations.push_back(
        {std::move(name), ArgumentType::None,
         [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class A>
  TypeBuilder& operation(std::string name, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.operations.push_back(
        {std::move(name), ArgumentTraits<Plain>::kType, [fn](Component& c, const Argument& a) {
           (static_cast<T&>(c).*fn)(argumentAs<Plain>(a));
         }});
    return *this;
  }
  /// A timed sequence started under the operation's own name.
  TypeBuilder& operation(std::string name, Routine (T::*fn)()) {
    info_.operations.push_back(
        {name, ArgumentType::None, [fn, name](Component& c, const Argument&) {
           c.startRoutine(name, (static_cast<T&>(c).*fn)());
         }});
    return *this;
  }

 private:
  // Owner is T or the base of T that holds the member; the member is reached through the
  // Owner part of the T object, never through a converted member pointer.
  template <class Owner, class M>
  TypeBuilder& fieldOf(std::string name, M Owner::*member) {
    auto part = [](Component& c) -> Owner& { return static_cast<T&>(c); };
    auto constPart = [](const Component& c) -> const Owner& { return static_cast<const T&>(c); };
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [member, part](Component& c, const Json& j, ReadContext& ctx) {
          FieldCodec<M>::read(j, part(c).*member, ctx);
        },
        [member, constPart](const Component& c, Json& out) {
          FieldCodec<M>::write(constPart(c).*member, out);
        },
        [member, part, constPart](const Component& from, Component& to, const CloneMap& map) {
          FieldCodec<M>::copy(constPart(from).*member, part(to).*member, map);
        },
        {}});
    if constexpr (floatElementsOf<M>() > 0) {
      info_.fields.back().setFloat = [member, part](Component& c, int index, float value) {
        setFloatElement(part(c).*member, index, value);
      };
    }
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = [] { return std::make_unique<T>(); };
  }
  TypeInfo& ref = *info;
  byType_[typeid(T)] = &ref;
  byName_[std::move(name)] = std::move(info);
  return TypeBuilder<T>(ref);
}

template <class T>
T* referenceTarget(SceneObject* o, const std::string& pointer) {
  if constexpr (std::is_base_of_v<SceneObject, T>) {
    return o;
  } else {
    T* t = o ? o->getComponent<T>() : nullptr;
    if (!t && o)
      throw SceneDataError(pointer,
                           "object \"" + o->path() + "\" has no component of the referenced type");
    return t;
  }
}

}  // namespace engine
