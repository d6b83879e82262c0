/*
 * Reads JNI type descriptors to tell what kind of value a field or method yields and whether a
 * list of arguments fits, and unpacks a JavaValue into a plain C++ value. Both descriptor checks
 * cut the text with nextType, one type at a time, and sort each piece with kindOfType. Nothing
 * here calls Java or keeps state. A bad descriptor comes back as Invalid or false, while a value
 * of the wrong kind throws.
 */
#include "engine/platform/android_bridge.h"

namespace engine {

namespace {

[[noreturn]] void wrongKind(std::string_view what, std::string_view wanted) {
  throw std::runtime_error("Android bridge: " + std::string(what) + " is not " +
                           std::string(wanted));
}

/// One type of a descriptor at `at`, which moves past it; empty when malformed.
std::string_view nextType(std::string_view signature, std::size_t& at) {
  // The start is kept before the brackets are skipped, so an array type comes back whole: "[I"
  // gives "[I" with `at` at 2.
  const std::size_t start = at;
  while (at < signature.size() && signature[at] == '[') ++at;
  if (at >= signature.size()) return {};
  if (signature[at] == 'L') {
    const std::size_t end = signature.find(';', at);
    if (end == std::string_view::npos) return {};
    at = end + 1;
  } else if (std::string_view("ZBCSIJFDV").find(signature[at]) != std::string_view::npos) {
    ++at;
  } else {
    return {};
  }
  return signature.substr(start, at - start);
}

JavaKind kindOfType(std::string_view type) {
  if (type.empty()) return JavaKind::Invalid;
  if (type == "V") return JavaKind::Void;
  if (type == "Z") return JavaKind::Bool;
  if (type == "I") return JavaKind::Int;
  if (type == "J") return JavaKind::Long;
  if (type == "Ljava/lang/String;") return JavaKind::String;
  if (type.front() == 'L' || type.front() == '[') return JavaKind::Object;
  return JavaKind::Invalid;  // byte, char, short, float, double: nothing here uses them
}

}  // namespace

JavaKind javaResultKind(std::string_view signature) {
  std::size_t at = 0;
  if (!signature.empty() && signature.front() == '(') {
    at = signature.find(')');
    if (at == std::string_view::npos) return JavaKind::Invalid;
    ++at;
  }
  const std::string_view type = nextType(signature, at);
  return at == signature.size() ? kindOfType(type) : JavaKind::Invalid;
}

bool javaArgumentsFit(std::string_view signature, const std::vector<JavaValue>& arguments) {
  if (signature.empty() || signature.front() != '(') return false;
  std::size_t at = 1;
  std::size_t index = 0;
  while (at < signature.size() && signature[at] != ')') {
    const std::string_view type = nextType(signature, at);
    if (type.empty() || index >= arguments.size()) return false;
    const JavaValue& value = arguments[index++];
    bool fits = false;
    switch (kindOfType(type)) {
      case JavaKind::Bool:
        fits = std::holds_alternative<bool>(value);
        break;
      case JavaKind::Int:
        fits = std::holds_alternative<int>(value);
        break;
      case JavaKind::Long:
        fits = std::holds_alternative<std::int64_t>(value);
        break;
      case JavaKind::String:
        fits = std::holds_alternative<std::string>(value);
        break;
      case JavaKind::Object:
        // An empty object pointer still holds the object alternative, so null fits here; arrays
        // take this way too.
        fits = type == "Ljava/lang/Runnable;"
                   ? std::holds_alternative<JavaRunnable>(value)
                   : std::holds_alternative<std::shared_ptr<JavaObject>>(value);
        break;
      default:
        // Void and the types kindOfType does not know (a float, say) cannot be parameters.
        return false;
    }
    if (!fits) return false;
  }
  // The loop also ends when the text runs out without a ')', which the first test refuses. For
  // "(I)V" with one int, `at` stops at 2 with index 1, so the count matches.
  return at < signature.size() && index == arguments.size() &&
         javaResultKind(signature) != JavaKind::Invalid;
}

std::shared_ptr<JavaObject> javaObjectOf(const JavaValue& value, std::string_view what) {
  const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value);
  if (!object) wrongKind(what, "a Java object");
  // Null passes the type check above, so it is refused separately with its own message.
  if (!*object) throw std::runtime_error("Android bridge: " + std::string(what) + " is null");
  return *object;
}

int javaIntOf(const JavaValue& value, std::string_view what) {
  const int* i = std::get_if<int>(&value);
  if (!i) wrongKind(what, "an int");
  return *i;
}

std::string javaStringOf(const JavaValue& value, std::string_view what) {
  const auto* s = std::get_if<std::string>(&value);
  if (!s) wrongKind(what, "a string");
  return *s;
}

}  // namespace engine
