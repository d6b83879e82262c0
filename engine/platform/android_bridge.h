#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// An object on the Java side, kept alive by the bridge that handed it out for as long as a
/// shared_ptr to it lives.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
};

/// Native code that a Java runnable runs when called; it must touch no scene object.
using JavaRunnable = std::function<void()>;

/// An argument or result of a Java call. An empty object pointer is Java's null.
using JavaValue = std::variant<std::monostate, bool, int, std::int64_t, std::string,
                               std::shared_ptr<JavaObject>, JavaRunnable>;

/// The player's activity class, whose static field kCurrentActivityField holds the running
/// activity.
inline constexpr std::string_view kPlayerActivityClass = "com.kestro.player.PlayerActivity";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";

/// Thrown when the Android platform is asked for off Android.
class AndroidUnavailableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The way into the Android platform: static and instance fields and method calls by name.
/// Every call is synchronous on the calling thread and throws std::runtime_error when it
/// fails (a missing class, field or method, a Java exception, no Android at all). Installed
/// as a service; the desktop build installs DesktopAndroidBridge.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  /// The static field `field` of the Java class `className` (dotted name).
  virtual JavaValue getStatic(std::string_view className, std::string_view field) = 0;
  /// The instance field `field` of `object`.
  virtual JavaValue getField(const JavaObject& object, std::string_view field) = 0;
  /// Calls `method` on `object`; a JavaRunnable argument reaches Java as a Runnable.
  virtual JavaValue call(const JavaObject& object, std::string_view method,
                         std::vector<JavaValue> arguments = {}) = 0;
};

/// The object held by `value`; throws, naming `what`, when it is null or not an object.
std::shared_ptr<JavaObject> javaObjectOf(const JavaValue& value, std::string_view what);
/// The int held by `value`; throws, naming `what`, when it holds something else.
int javaIntOf(const JavaValue& value, std::string_view what);
/// The string held by `value`; throws, naming `what`, when it holds something else.
std::string javaStringOf(const JavaValue& value, std::string_view what);

}  // namespace engine
