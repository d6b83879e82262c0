/*
 * Answers each bridge call by throwing: the overrides only word what was asked for and hand it to
 * unavailable, which never returns, so they need no result.
 */
#include "engine/platform/android_bridge_desktop.h"

#include <string>

namespace engine {

namespace {

// `asked` lands right after "cannot", so callers pass a verb phrase such as "read the field
// packageName".
[[noreturn]] void unavailable(const std::string& asked) {
  throw AndroidUnavailableError(
      "The Android platform is not available in this desktop build: cannot " + asked +
      ". Android calls (the current activity, installed packages, the UI thread) work only "
      "when the game runs on an Android phone or tablet.");
}

}  // namespace

JavaValue DesktopAndroidBridge::getStatic(std::string_view className, JavaMember field) {
  unavailable("read the static field " + std::string(className) + "." + std::string(field.name));
}

JavaValue DesktopAndroidBridge::getField(const JavaObject& /*object*/, JavaMember field) {
  unavailable("read the field " + std::string(field.name));
}

JavaValue DesktopAndroidBridge::call(const JavaObject& /*object*/, JavaMember method,
                                     std::vector<JavaValue> /*arguments*/) {
  unavailable("call the method " + std::string(method.name));
}

}  // namespace engine
