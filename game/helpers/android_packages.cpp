/*
 * Looks for a package by walking Android's list of installed packages through the Java bridge:
 * current activity, its package manager, the list, then each entry's name. Every step needs the
 * object from the one before.
 */
#include "game/helpers/android_packages.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/android_bridge.h"

namespace game::android {

bool checkPackageAppIsPresent(engine::Engine& engine, std::string_view package) {
  engine::AndroidBridge* bridge = engine.service<engine::AndroidBridge>();
  if (!bridge) {
    throw std::runtime_error(
        "checkPackageAppIsPresent: no AndroidBridge service is installed; call "
        "engine::installPlatformServices at start-up");
  }
  const auto activity = engine::javaObjectOf(
      bridge->getStatic(engine::kPlayerActivityClass, engine::java::kCurrentActivity),
      "the current activity");
  // Zero asks Android for no extra details; the package name is filled in regardless.
  constexpr int kNoFlags = 0;
  const auto packageManager = engine::javaObjectOf(
      bridge->call(*activity, engine::java::kGetPackageManager), "the package manager");
  const auto packages = engine::javaObjectOf(
      bridge->call(*packageManager, engine::java::kGetInstalledPackages, {kNoFlags}),
      "the installed packages");
  const int size = engine::javaIntOf(bridge->call(*packages, engine::java::kListSize),
                                     "the size of the installed packages");
  for (int i = 0; i < size; ++i) {
    const auto info = engine::javaObjectOf(bridge->call(*packages, engine::java::kListGet, {i}),
                                           "installed package " + std::to_string(i));
    const std::string name =
        engine::javaStringOf(bridge->getField(*info, engine::java::kPackageName), "packageName");
    // Compares the whole name, case included, so a longer name that merely begins with the wanted
    // one does not match.
    if (name == package) return true;
  }
  // Android can leave out packages that the app's manifest does not make visible, so false may
  // also mean hidden.
  return false;
}

}  // namespace game::android
