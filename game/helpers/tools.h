#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "game/helpers/android_packages.h"
#include "game/helpers/color_parsing.h"
#include "game/helpers/connectivity_check.h"
#include "game/helpers/number_lists.h"
#include "game/helpers/plane_geometry.h"
#include "game/helpers/text_helpers.h"

namespace engine {
class Engine;
class Random;
}  // namespace engine

namespace game {

/// The app's small helpers under the one name the game calls them by; each lives with its
/// subject (colour parsing, text, number lists, plane geometry, the Android package check,
/// connectivity), and this face only forwards. Everything runs on the main thread.
class Tools {
 public:
  Tools() = delete;

  static engine::Color hexToColor(std::string_view hex) { return colors::hexToColor(hex); }
  static std::string RemoveDiacritics(std::string_view text) {
    return text::RemoveDiacritics(text);
  }
  static std::string FirstLetterToUpper(std::string_view str) {
    return text::FirstLetterToUpper(str);
  }
  static std::vector<int> GenerateConsecutiveNumbers(int init, int end) {
    return numbers::GenerateConsecutiveNumbers(init, end);
  }
  static void ShuffleNumbers(std::span<int> list, engine::Random& random) {
    numbers::ShuffleNumbers(list, random);
  }
  static float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2) {
    return geometry::AngleBetweenVector2(vec1, vec2);
  }
  static bool lineIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                               engine::Vec2& intersection) {
    return geometry::lineIntersection(p1, p2, p3, p4, intersection);
  }
  static bool checkPackageAppIsPresent(engine::Engine& engine, std::string_view package) {
    return android::checkPackageAppIsPresent(engine, package);
  }
  static bool internetNetworkAvailable(engine::Engine& engine) {
    return connectivity::internetNetworkAvailable(engine);
  }
  static std::shared_ptr<ConnectivityCheck> internetNetworkAvailableAsync(engine::Engine& engine) {
    return connectivity::internetNetworkAvailableAsync(engine);
  }
  /// Logs each element on a line of its own.
  static void PrintIntArray(engine::Engine& engine, std::span<const int> n);
  /// Logs `error` as an error, then asks the app to quit.
  static void PrintException(engine::Engine& engine, std::string_view error);
};

}  // namespace game
