#include "engine/platform/android_bridge.h"

namespace engine {

namespace {

[[noreturn]] void wrongKind(std::string_view what, std::string_view wanted) {
  throw std::runtime_error("Android bridge: " + std::string(what) + " is not " +
                           std::string(wanted));
}

}  // namespace

std::shared_ptr<JavaObject> javaObjectOf(const JavaValue& value, std::string_view what) {
  const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value);
  if (!object) wrongKind(what, "a Java object");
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
