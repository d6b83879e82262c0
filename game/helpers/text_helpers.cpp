#include "game/helpers/text_helpers.h"

namespace game::text {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t at = text.find(separator, begin);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(begin));
      return pieces;
    }
    pieces.emplace_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
}

std::string removeAll(std::string_view text, std::string_view what) {
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t begin = 0;
  for (std::size_t at; (at = text.find(what, begin)) != std::string_view::npos;) {
    out.append(text.substr(begin, at - begin));
    begin = at + what.size();
  }
  out.append(text.substr(begin));
  return out;
}

}  // namespace game::text
