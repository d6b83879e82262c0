// Text folding in the browser: ICU's data is too heavy to download, so a table of the
// game's scripts does it (see text_fold_table.h for what that gives up).

#include "game/helpers/text_fold_table.h"
#include "game/helpers/text_helpers.h"

namespace game {

std::string text::toUpper(std::string_view text) {
  return foldByTable(text, Fold::Upper);
}

std::string text::toLower(std::string_view text) {
  return foldByTable(text, Fold::Lower);
}

std::string text::RemoveDiacritics(std::string_view text) {
  return text::foldByTable(text, text::Fold::Bare);
}

}  // namespace game
