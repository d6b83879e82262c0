#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game::android {

/// Whether an Android package of that exact name is installed, asked synchronously
/// through the engine's AndroidBridge. Throws std::runtime_error where there is no
/// Android (the desktop build's bridge refuses every call).
bool checkPackageAppIsPresent(engine::Engine& engine, std::string_view package);

}  // namespace game::android
