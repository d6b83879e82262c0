/*
 * Turns icon names and a comma-separated list of ids into a display order without touching the
 * scene. Ids are first read from all the names, in input order, so an index in the result points
 * at the icon name in the same position.
 */
#include "game/menu/menu_order.h"

#include <algorithm>

namespace game {

std::vector<std::string> splitKeepingEmpty(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest after the last separator is added even when empty, so there is at least one
      // piece: "a-" gives "a" and "".
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<std::string> iconIdOf(std::string_view objectName) {
  const auto parts = splitKeepingEmpty(objectName, '-');
  if (parts.size() < 2) return std::nullopt;
  return parts[1];
}

MenuOrderResult arrangeMenuOrder(const std::vector<std::string>& iconNames,
                                 std::string_view menuOrder) {
  MenuOrderResult result;
  std::vector<std::string> ids;
  for (const std::string& name : iconNames) {
    auto id = iconIdOf(name);
    if (!id) {
      result.error = "the icon \"" + name + "\" has no id (name it \"Icon-<id>-<suffix>\")";
      return result;
    }
    if (std::find(ids.begin(), ids.end(), *id) != ids.end()) {
      result.error = "two icons have the id \"" + *id + "\"";
      return result;
    }
    ids.push_back(*id);
  }
  std::vector<std::size_t> listed;
  if (menuOrder.find('@') == std::string_view::npos) {
    for (const std::string& piece : splitKeepingEmpty(menuOrder, ',')) {
      auto it = std::find(ids.begin(), ids.end(), piece);
      // Ids that no icon has are skipped. Pieces are not trimmed, so in "a, b" the second piece is
      // " b" and does not match "b".
      if (it == ids.end()) continue;
      const auto index = static_cast<std::size_t>(it - ids.begin());
      // Moved again to the end: the last mention wins.
      std::erase(listed, index);
      // For ids a, b, c and the list "c,a,c", the indices grow as 2, then 2 0, then 0 2; the
      // unlisted b follows, giving 0 2 1.
      listed.push_back(index);
    }
  }
  result.order = listed;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (std::find(listed.begin(), listed.end(), i) == listed.end()) result.order.push_back(i);
  }
  return result;
}

}  // namespace game
