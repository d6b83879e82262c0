/*
 * Compares the text helpers for splitting, removing and changing case with exact expected results,
 * including empty pieces and letters outside ASCII.
 */
#include "game/helpers/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

struct SplitCase {
  const char* text;
  char separator;
  std::vector<std::string> pieces;
};

class TextSplit : public ::testing::TestWithParam<SplitCase> {};

// There is one piece more than there are separators: ",a," has two commas and gives three pieces,
// and an empty text gives one empty piece.
TEST_P(TextSplit, KeepsEveryPieceEmptyOnesIncluded) {
  EXPECT_EQ(text::split(GetParam().text, GetParam().separator), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextSplit,
    ::testing::Values(SplitCase{"Icon-MgPrincessCall", '-', {"Icon", "MgPrincessCall"}},
                      SplitCase{"a--b", '-', {"a", "", "b"}}, SplitCase{",a,", ',', {"", "a", ""}},
                      SplitCase{"", '|', {""}}, SplitCase{"no separator", ',', {"no separator"}},
                      SplitCase{"ñ|é", '|', {"ñ", "é"}}));

TEST(TextRemoveAll, TakesOutEveryOccurrenceLeftToRight) {
  EXPECT_EQ(text::removeAll("0x0x12", "0x"), "12");
  EXPECT_EQ(text::removeAll("00x0", "0x"), "00");
  EXPECT_EQ(text::removeAll("#FF#", "#"), "FF");
  // An empty pattern leaves the text as it is.
  EXPECT_EQ(text::removeAll("keep", ""), "keep");
}

TEST(TextCase, MapsWholeTextsByUnicodeRulesWhateverTheDeviceLanguage) {
  // Case mapping may change the length: one ß becomes two letters, SS.
  EXPECT_EQ(text::toUpper("año ßi"), "AÑO SSI");
  EXPECT_EQ(text::toLower("Kestro ÉLAN I"), "kestro élan i");
}

}  // namespace
