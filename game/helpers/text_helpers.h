#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Text helpers the standard library lacks. Texts are UTF-8; case mapping follows Unicode
/// (ICU, root locale) so it does not change with the device's language.
namespace game::text {

/// The pieces between separators, empty pieces kept: "a--b" gives "a", "", "b" and ""
/// gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);
/// The text with every occurrence of `what` taken out, scanning left to right; an empty
/// `what` leaves the text as it is.
std::string removeAll(std::string_view text, std::string_view what);
/// Upper-cases every character (full mapping: "ß" gives "SS").
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
/// The text without accents and other non-spacing marks ("ñ" gives "n"), recomposed.
/// Invalid UTF-8 comes back with U+FFFD in its place.
std::string RemoveDiacritics(std::string_view text);
/// The first character upper-cased, the rest unchanged; one character is upper-cased as
/// a whole, no text gives no text.
std::string FirstLetterToUpper(std::string_view str);
/// Bytes of the first `count` code points of UTF-8 text (all of it when shorter).
std::size_t utf8PrefixBytes(std::string_view text, std::size_t count);

}  // namespace game::text
