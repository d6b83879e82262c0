/*
 * Checks the table-based text folding in two ways. The first test walks four code point ranges,
 * encodes each letter with the local UTF-8 helper and compares the table's upper, lower and
 * accent-free forms with the answers of the ICU-backed functions. The other tests pin fixed words,
 * untouched scripts and malformed bytes against literal results.
 */
#include "game/helpers/text_fold_table.h"

#include <gtest/gtest.h>

#include <string>

#include "game/helpers/text_helpers.h"
#include "game/helpers/tools.h"

namespace game {
namespace {

// Encodes one code point in one to three bytes, which reaches U+FFFF and covers the ranges used
// here. U+00F1, for example, becomes 0xC0 | 3 = 0xC3 followed by 0x80 | 0x31 = 0xB1.
std::string utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

// The web build folds text with the table; the desktop with ICU. For every letter of the
// scripts the game's languages use, both must agree.
TEST(TextFoldTable, FoldsEveryLatinGreekAndCyrillicLetterAsIcuDoes) {
  int differences = 0;
  for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x20, 0x24F},
                                    {0x370, 0x3FF},
                                    {0x400, 0x52F},
                                    {0x1E00, 0x1EFF}}) {
    for (char32_t cp = first; cp <= last; ++cp) {
      // A lone final sigma lowers by its context in ICU; the table has none.
      if (cp == 0x3A3) continue;
      const std::string text = utf8(cp);
      for (const auto& [how, icu] : {std::pair{text::Fold::Upper, text::toUpper(text)},
                                     std::pair{text::Fold::Lower, text::toLower(text)},
                                     std::pair{text::Fold::Bare, Tools::RemoveDiacritics(text)}}) {
        const std::string table = text::foldByTable(text, how);
        // The count rises only on a mismatch. The first ten are printed and later ones are merely
        // counted, so a broken table still fails at the end without flooding the log.
        if (table != icu && ++differences <= 10) {
          ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(cp) << " fold "
                        << static_cast<int>(how) << ": table \"" << table << "\", ICU \"" << icu
                        << "\"";
        }
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(TextFoldTable, FoldsWordsAndLeavesOtherScriptsAlone) {
  EXPECT_EQ(text::foldByTable("Canción ñandú", text::Fold::Upper), "CANCIÓN ÑANDÚ");
  EXPECT_EQ(text::foldByTable("STRASSE Ärger", text::Fold::Lower), "strasse ärger");
  EXPECT_EQ(text::foldByTable("straße", text::Fold::Upper), "STRASSE");
  EXPECT_EQ(text::foldByTable("Ça été àçèñ", text::Fold::Bare), "Ca ete acen");
  EXPECT_EQ(text::foldByTable("e\xCC\x81", text::Fold::Bare), "e");  // a combining accent
  EXPECT_EQ(text::foldByTable("猫 🐱", text::Fold::Upper), "猫 🐱");
}

TEST(TextFoldTable, ReadsBrokenUtf8AsReplacementCharacters) {
  // The literals are split before "b" because a hex escape would otherwise take that letter as
  // another digit.
  EXPECT_EQ(text::foldByTable("a\xFF"
                              "b",
                              text::Fold::Upper),
            "A\xEF\xBF\xBD"
            "B");
  EXPECT_EQ(text::foldByTable("\xC3", text::Fold::Lower), "\xEF\xBF\xBD");
  // An overlong form of "/" must not decode to it: each of the two bytes becomes a replacement
  // character of its own.
  EXPECT_EQ(text::foldByTable("\xC0\xAF", text::Fold::Lower), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace game
