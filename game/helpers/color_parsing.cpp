/*
 * Turns hexadecimal colour text into an engine colour: the prefixes are stripped, the length is
 * checked, and each pair of digits becomes one channel from 0 to 1. Every failure goes through
 * badColour, which quotes the text as it was given.
 */
#include "game/helpers/color_parsing.h"

#include <stdexcept>
#include <string>

#include "game/helpers/text_helpers.h"

namespace game::colors {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void badColour(std::string_view hex, std::string_view why) {
  throw std::invalid_argument("hexToColor: \"" + std::string(hex) + "\" is not a colour (" +
                              std::string(why) +
                              "); write six hexadecimal digits RRGGBB or eight RRGGBBAA, "
                              "optionally after \"#\" or \"0x\"");
}

// Needs two characters from at onwards, which the length check in hexToColor ensures. "80" gives 8
// * 16 + 0 = 128, and 128 / 255 is about 0.502.
float hexByte(std::string_view hex, const std::string& digits, std::size_t at) {
  const int hi = hexDigit(digits[at]);
  const int lo = hexDigit(digits[at + 1]);
  if (hi < 0 || lo < 0) badColour(hex, "it holds a character that is not a hexadecimal digit");
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

}  // namespace

engine::Color hexToColor(std::string_view hex) {
  const std::string digits = text::removeAll(text::removeAll(hex, "0x"), "#");
  // Only six or eight digits make a colour: a seventh or ninth digit is a typo whose
  // colour would otherwise come out silently wrong.
  if (digits.size() != 6 && digits.size() != 8) {
    badColour(hex, std::to_string(digits.size()) + " digits after the prefix");
  }
  engine::Color c;
  c.r = hexByte(hex, digits, 0);
  c.g = hexByte(hex, digits, 2);
  c.b = hexByte(hex, digits, 4);
  // Six digits mean an opaque colour: "#FF8000" gives 1, 0.502, 0 and alpha 1.
  c.a = digits.size() == 8 ? hexByte(hex, digits, 6) : 1.0f;
  return c;
}

}  // namespace game::colors
