#include "game/helpers/text_helpers.h"

// Case mapping and marks removed (toUpper, toLower, RemoveDiacritics) are in
// text_folding.cpp: ICU on the desktop, a table in the browser (text_folding_web.cpp).

namespace game::text {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t at = text.find(separator, begin);
    if (at == std::string_view::npos) {
      // The tail after the last separator is a piece too, so "a-" ends with an empty one.
      pieces.emplace_back(text.substr(begin));
      return pieces;
    }
    pieces.emplace_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
}

std::string removeAll(std::string_view text, std::string_view what) {
  // An empty pattern would match at begin without moving it, and the loop below would never end.
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t begin = 0;
  for (std::size_t at; (at = text.find(what, begin)) != std::string_view::npos;) {
    out.append(text.substr(begin, at - begin));
    // Scanning resumes after the match, so text joined by a removal is not examined again: taking
    // "ab" out of "aabb" leaves "ab".
    begin = at + what.size();
  }
  out.append(text.substr(begin));
  return out;
}

std::size_t utf8PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && seen++ == count) return i;
  }
  return text.size();
}

std::string FirstLetterToUpper(std::string_view str) {
  if (str.empty()) return {};
  const std::size_t firstBytes = utf8PrefixBytes(str, 1);
  if (firstBytes == str.size()) return toUpper(str);
  // The rest is appended byte for byte, as it came.
  return toUpper(str.substr(0, firstBytes)) + std::string(str.substr(firstBytes));
}

}  // namespace game::text
