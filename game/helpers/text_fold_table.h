#pragma once

#include <string>
#include <string_view>

namespace game::text {

enum class Fold { Upper, Lower, Bare };

/// Folds UTF-8 text one character at a time with the table of tools/text/make_fold_table.py
/// (Latin, Greek and Cyrillic): to upper case, to lower case, or to the letters without
/// their marks. Characters outside the table stay as they are; bytes that are not UTF-8
/// become U+FFFD, as ICU reads them. What it gives up against ICU: context (a Greek final
/// sigma lowers to σ, not ς) and scripts outside the table. The web build's text folding.
std::string foldByTable(std::string_view text, Fold how);

}  // namespace game::text
