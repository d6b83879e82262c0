#pragma once

#include <string>
#include <variant>

namespace engine {

/// The argument a scene event or a control passes to an operation: none, or one
/// constant bool, int, float or string.
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgumentType { None, Bool, Int, Float, String };

inline ArgumentType argumentTypeOf(const Argument& a) {
  return static_cast<ArgumentType>(a.index());
}

inline const char* argumentTypeName(ArgumentType t) {
  switch (t) {
    case ArgumentType::None:
      return "none";
    case ArgumentType::Bool:
      return "bool";
    case ArgumentType::Int:
      return "int";
    case ArgumentType::Float:
      return "float";
    case ArgumentType::String:
      return "string";
  }
  return "?";
}

}  // namespace engine
