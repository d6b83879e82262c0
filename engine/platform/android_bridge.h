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

/// A field or method as JNI looks it up: its name and its type descriptor, which also says
/// what the call returns ("(I)Ljava/util/List;": takes an int, returns an object).
struct JavaMember {
  std::string_view name;
  std::string_view signature;
};

/// What a field holds or a method returns, read from the end of its descriptor; it picks
/// the JNI call (CallVoidMethod, CallIntMethod, CallObjectMethod, ...) and the JavaValue
/// alternative of the result.
enum class JavaKind { Void, Bool, Int, Long, String, Object, Invalid };
JavaKind javaResultKind(std::string_view signature);
/// True when `arguments` fit the parameters of a method descriptor, one by one: a bool for
/// Z, an int for I, a long for J, a string for Ljava/lang/String;, a JavaRunnable for
/// Ljava/lang/Runnable; and an object (or null) for any other class.
bool javaArgumentsFit(std::string_view signature, const std::vector<JavaValue>& arguments);

/// The player's activity class, whose static field kCurrentActivityField holds the running
/// activity (SDL's activity, subclassed by the Android package; see docs/android.md).
inline constexpr std::string_view kPlayerActivityClass = "com.kestro.player.PlayerActivity";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";

/// Every Java member the game reaches through the bridge.
namespace java {
inline constexpr JavaMember kCurrentActivity{kCurrentActivityField, "Landroid/app/Activity;"};
inline constexpr JavaMember kRunOnUiThread{"runOnUiThread", "(Ljava/lang/Runnable;)V"};
inline constexpr JavaMember kGetPackageManager{"getPackageManager",
                                               "()Landroid/content/pm/PackageManager;"};
inline constexpr JavaMember kGetInstalledPackages{"getInstalledPackages", "(I)Ljava/util/List;"};
inline constexpr JavaMember kListSize{"size", "()I"};
inline constexpr JavaMember kListGet{"get", "(I)Ljava/lang/Object;"};
inline constexpr JavaMember kPackageName{"packageName", "Ljava/lang/String;"};
}  // namespace java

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

  /// The static field `field` of the Java class `className` (dotted name): JNI's
  /// GetStaticFieldID with field.signature, then GetStatic<Kind>Field.
  virtual JavaValue getStatic(std::string_view className, JavaMember field) = 0;
  /// The instance field `field` of `object` (GetFieldID, Get<Kind>Field).
  virtual JavaValue getField(const JavaObject& object, JavaMember field) = 0;
  /// Calls `method` on `object` (GetMethodID, Call<Kind>Method, the kind from the
  /// descriptor's return type); a JavaRunnable argument reaches Java as a Runnable. Arguments
  /// that do not fit the descriptor are refused before Java is called.
  virtual JavaValue call(const JavaObject& object, JavaMember method,
                         std::vector<JavaValue> arguments = {}) = 0;
};

/// The object held by `value`; throws, naming `what`, when it is null or not an object.
std::shared_ptr<JavaObject> javaObjectOf(const JavaValue& value, std::string_view what);
/// The int held by `value`; throws, naming `what`, when it holds something else.
int javaIntOf(const JavaValue& value, std::string_view what);
/// The string held by `value`; throws, naming `what`, when it holds something else.
std::string javaStringOf(const JavaValue& value, std::string_view what);

}  // namespace engine
