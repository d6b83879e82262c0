#pragma once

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

}  // namespace game::text
