#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The id of a menu icon: the second "-"-separated part of its object name
/// ("Icon-MgValmora-" gives "MgValmora"); none when the name has no "-".
std::optional<std::string> iconIdOf(std::string_view objectName);

/// Why an arrangement cannot run, or empty when it can.
struct MenuOrderResult {
  /// The new order as indices into the icons in their scene order; empty with an error.
  std::vector<std::size_t> order;
  std::string error;
};

/// The order the menu shows its icons in: the icons the list names, in list order (an id
/// listed twice takes the place of its last mention), then every other icon in scene order.
/// A list containing "@" keeps the scene order. An icon name without "-", or two icons with
/// one id, make the arrangement fail before anything moves.
MenuOrderResult arrangeMenuOrder(const std::vector<std::string>& iconNames,
                                 std::string_view menuOrder);

/// Splits at every separator, keeping empty pieces ("a,,b" gives "a", "", "b").
std::vector<std::string> splitKeepingEmpty(std::string_view text, char separator);

}  // namespace game
