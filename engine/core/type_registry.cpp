/*
 * Looks up registered component types and what they offer by name. A component's dynamic type
 * leads to its TypeInfo, and member searches climb the base links from there, so a derived entry
 * hides a base entry of the same name. A miss gives null or false.
 */
#include "engine/core/type_registry.h"

namespace engine {

const FieldInfo* TypeInfo::findField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operation) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OperationInfo& o : t->operations) {
      if (o.name == operation) return &o;
    }
  }
  return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

bool TypeRegistry::callOperation(Component& c, std::string_view name,
                                 const Argument& argument) const {
  // An unregistered class gives null here even when its base is registered.
  const TypeInfo* t = typeOf(c);
  const OperationInfo* op = t ? t->findOperation(name) : nullptr;
  if (!op) return false;
  // A wrongly typed argument throws std::invalid_argument from argumentAs instead of returning
  // false.
  op->call(c, argument);
  return true;
}

}  // namespace engine
