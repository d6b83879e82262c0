#pragma once

#include "engine/platform/android_bridge.h"

namespace engine {

/// The Android bridge of desktop builds: there is no Android here, so every call throws
/// AndroidUnavailableError naming what was asked for.
class DesktopAndroidBridge : public AndroidBridge {
 public:
  JavaValue getStatic(std::string_view className, JavaMember field) override;
  JavaValue getField(const JavaObject& object, JavaMember field) override;
  JavaValue call(const JavaObject& object, JavaMember method,
                 std::vector<JavaValue> arguments = {}) override;
};

}  // namespace engine
