/*
 * Exercises the static helpers of Tools: colour and text conversion, number sequences and
 * shuffling, angles, segment intersection and logging. Most groups are parameterised: a small
 * struct pairs an input with its expected result, a TEST_P body makes the call, and the
 * INSTANTIATE table supplies the rows, so a new case is normally one more row. The seeded shuffle
 * test builds its input and its expected values with GenerateConsecutiveNumbers, so a fault in
 * that helper can show up there as well. The last two tests need an engine, because those helpers
 * log to it.
 */
#include "game/helpers/tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "tests/support/test_engine.h"

using engine::Color;
using engine::LogLevel;
using engine::Vec2;
using game::Tools;

namespace {

// Channels are written as bytes, 0 to 255, and the test divides them by 255, so 128 in a row means
// about 0.502 in the Color.
struct HexCase {
  const char* hex;
  int r, g, b, a;
};

class ToolsHexToColor : public ::testing::TestWithParam<HexCase> {};

TEST_P(ToolsHexToColor, ParsesBytesIntoChannels) {
  const HexCase& c = GetParam();
  const Color color = Tools::hexToColor(c.hex);
  EXPECT_FLOAT_EQ(color.r, c.r / 255.0f) << c.hex;
  EXPECT_FLOAT_EQ(color.g, c.g / 255.0f) << c.hex;
  EXPECT_FLOAT_EQ(color.b, c.b / 255.0f) << c.hex;
  EXPECT_FLOAT_EQ(color.a, c.a / 255.0f) << c.hex;
}

// Six digits leave alpha at 255, while eight take the last pair as alpha: "0x00000080" gives black
// with a = 128. The text may start with "#", "0x", both in that order, or neither, and the digits
// may be in either case.
INSTANTIATE_TEST_SUITE_P(Good, ToolsHexToColor,
                         ::testing::Values(HexCase{"#FFFFFF", 255, 255, 255, 255},
                                           HexCase{"#FFD83A", 255, 216, 58, 255},
                                           HexCase{"0x00000080", 0, 0, 0, 128},
                                           HexCase{"#ff8000", 255, 128, 0, 255},
                                           HexCase{"12345678", 0x12, 0x34, 0x56, 0x78},
                                           HexCase{"#0x0A0B0C", 10, 11, 12, 255}));

class ToolsHexToColorFault : public ::testing::TestWithParam<const char*> {};

// FAIL is reached when no exception is thrown, and an exception of another type passes the catch
// and is reported by the framework. The message must hold the rejected text between double quotes.
TEST_P(ToolsHexToColorFault, FailsNamingTheText) {
  try {
    Tools::hexToColor(GetParam());
    FAIL() << "parsed \"" << GetParam() << "\"";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(std::string("\"") + GetParam() + "\""),
              std::string::npos)
        << error.what();
  }
}

// The digit counts 3, 5, 7 and 9 fail because 6 or 8 are needed. "GG0000" and "#12 456" have six
// characters but not six hex digits, and "0X112233" fails because the prefix is accepted with a
// small x alone.
INSTANTIATE_TEST_SUITE_P(Bad, ToolsHexToColorFault,
                         ::testing::Values("", "#", "#FFF", "#FFFFF", "GG0000", "#12 456",
                                           "0X112233", "FFFFFFF", "#FFFFFFFFF"));

struct TextCase {
  const char* in;
  const char* out;
};

class ToolsRemoveDiacritics : public ::testing::TestWithParam<TextCase> {};

TEST_P(ToolsRemoveDiacritics, DropsNonSpacingMarksOnly) {
  EXPECT_EQ(Tools::RemoveDiacritics(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsRemoveDiacritics,
    ::testing::Values(TextCase{"canción", "cancion"}, TextCase{"niño", "nino"},
                      TextCase{"Ñandú", "Nandu"}, TextCase{"pingüino", "pinguino"},
                      TextCase{"cafe\u0301", "cafe"}, TextCase{"Ångström", "Angstrom"},
                      TextCase{"Hello, world!", "Hello, world!"}, TextCase{"", ""},
                      // Letters that carry no combining mark stay as they are.
                      TextCase{"øßł", "øßł"}, TextCase{"日本語", "日本語"},
                      TextCase{"¿Qué?", "¿Que?"}));

class ToolsFirstLetterToUpper : public ::testing::TestWithParam<TextCase> {};

TEST_P(ToolsFirstLetterToUpper, UpperCasesTheFirstCharacterAlone) {
  EXPECT_EQ(Tools::FirstLetterToUpper(GetParam().in), GetParam().out);
}

// The result can be longer than the input, as "ß" becomes "SS", and the first character can take
// several bytes, as "ñ" does in UTF-8. The rest keeps its case: "aBC" gives "ABC", not "Abc".
INSTANTIATE_TEST_SUITE_P(Cases, ToolsFirstLetterToUpper,
                         ::testing::Values(TextCase{"", ""}, TextCase{"a", "A"},
                                           TextCase{"ß", "SS"}, TextCase{"ñ", "Ñ"},
                                           TextCase{"hola", "Hola"}, TextCase{"aBC", "ABC"},
                                           TextCase{"ñandú", "Ñandú"}, TextCase{"élan", "Élan"},
                                           TextCase{"1abc", "1abc"}));

struct RangeCase {
  int init, end;
  std::vector<int> numbers;
};

class ToolsGenerateConsecutiveNumbers : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ToolsGenerateConsecutiveNumbers, CountsTowardsTheEndLeavingItOut) {
  EXPECT_EQ(Tools::GenerateConsecutiveNumbers(GetParam().init, GetParam().end), GetParam().numbers);
}

// The order of the bounds picks the direction: 5 to 2 counts down as 5, 4, 3 and stops before 2.
// Equal bounds give an empty vector, and crossing zero needs no special care from the caller.
INSTANTIATE_TEST_SUITE_P(Cases, ToolsGenerateConsecutiveNumbers,
                         ::testing::Values(RangeCase{0, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                                           RangeCase{5, 2, {5, 4, 3}}, RangeCase{3, 3, {}},
                                           RangeCase{-2, 1, {-2, -1, 0}},
                                           RangeCase{1, -1, {1, 0}}));

TEST(ToolsShuffleNumbers, GivesAPermutationThatTheSeedDecides) {
  // Two generators with the same seed must lead to the same order, so the shuffle may draw its
  // randomness from the generator passed in and from nowhere else.
  engine::Random a(7);
  engine::Random b(7);
  std::vector<int> first = Tools::GenerateConsecutiveNumbers(0, 10);
  std::vector<int> second = first;
  Tools::ShuffleNumbers(first, a);
  Tools::ShuffleNumbers(second, b);
  EXPECT_EQ(first, second);
  // This holds for seed 7; a fair shuffle of ten numbers leaves them in order once in 10! =
  // 3,628,800 times.
  EXPECT_NE(first, Tools::GenerateConsecutiveNumbers(0, 10));
  // Sorting undoes the shuffle, so a lost or doubled element shows up as a difference from 0 to 9.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, Tools::GenerateConsecutiveNumbers(0, 10));
}

TEST(ToolsShuffleNumbers, LeavesOneElementAndNoElementsAlone) {
  engine::Random random(1);
  std::vector<int> one{42};
  Tools::ShuffleNumbers(one, random);
  EXPECT_EQ(one, std::vector<int>{42});
  std::vector<int> none;
  Tools::ShuffleNumbers(none, random);
  EXPECT_TRUE(none.empty());
}

TEST(ToolsShuffleNumbers, MakesEveryOrderEquallyLikely) {
  engine::Random random(99);
  std::map<std::vector<int>, int> seen;
  // Three elements have 3! = 6 orders, so 6000 runs give 1000 expected for each, with a standard
  // deviation of about 29.
  constexpr int kRuns = 6000;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int> n{0, 1, 2};
    Tools::ShuffleNumbers(n, random);
    ++seen[n];
  }
  // The loop below visits just the orders that were seen, so a missing one would go unnoticed
  // without this check.
  ASSERT_EQ(seen.size(), 6u);
  // 1000 expected each; a biased shuffle (j drawn from the whole array) is off by ~150.
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 880);
    EXPECT_LT(count, 1120);
  }
}

struct AngleCase {
  Vec2 from, to;
  float degrees;
};

class ToolsAngleBetweenVector2 : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ToolsAngleBetweenVector2, IsSignedByWhetherTheTargetIsBelow) {
  EXPECT_NEAR(Tools::AngleBetweenVector2(GetParam().from, GetParam().to), GetParam().degrees,
              1e-4f);
}

// Angles are in degrees from the positive x axis, and a target with larger y gives a positive one.
// Straight left is 180, not -180. The row {1, 1} to {1, 3} shows that the difference (0, 2)
// counts, not the target itself, and two equal points give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsAngleBetweenVector2,
    ::testing::Values(AngleCase{{0, 0}, {1, 0}, 0}, AngleCase{{0, 0}, {0, 1}, 90},
                      AngleCase{{0, 0}, {0, -1}, -90}, AngleCase{{0, 0}, {-1, 0}, 180},
                      AngleCase{{0, 0}, {1, 1}, 45}, AngleCase{{0, 0}, {-1, -1}, -135},
                      AngleCase{{1, 1}, {1, 3}, 90}, AngleCase{{2, 2}, {2, 2}, 0}));

// The field at is read only when meets is true, so rows without a meeting point leave it empty.
struct SegmentCase {
  const char* what;
  Vec2 p1, p2, p3, p4;
  bool meets;
  Vec2 at;
};

class ToolsLineIntersection : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(ToolsLineIntersection, FindsWhereSegmentsMeet) {
  const SegmentCase& c = GetParam();
  // No row meets at (-7, -7), so finding this value afterwards proves that a failed call left its
  // output argument alone.
  const Vec2 untouched{-7, -7};
  Vec2 at = untouched;
  EXPECT_EQ(Tools::lineIntersection(c.p1, c.p2, c.p3, c.p4, at), c.meets) << c.what;
  const Vec2 expected = c.meets ? c.at : untouched;
  EXPECT_NEAR(at.x, expected.x, 1e-5f) << c.what;
  EXPECT_NEAR(at.y, expected.y, 1e-5f) << c.what;
}

// A shared end point counts as meeting, but a collinear overlap does not, although those two
// segments share x from 1 to 2. In "would meet if longer" the lines cross at (1.5, 1.5), beyond
// the ends of both segments.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsLineIntersection,
    ::testing::Values(SegmentCase{"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
                      SegmentCase{"parallel", {0, 0}, {2, 2}, {0, 1}, {2, 3}, false, {}},
                      SegmentCase{"touching ends", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
                      SegmentCase{"T junction", {0, 0}, {4, 0}, {2, 3}, {2, 0}, true, {2, 0}},
                      SegmentCase{"apart", {0, 0}, {1, 0}, {2, 1}, {3, 5}, false, {}},
                      SegmentCase{
                          "would meet if longer", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {}},
                      SegmentCase{"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
                      SegmentCase{"reversed", {2, 2}, {0, 0}, {2, 0}, {0, 2}, true, {1, 1}}));

// The whole list of lines is compared, so one extra line in the log would fail the test too.
TEST(ToolsPrintIntArray, LogsOneLinePerElementInOrder) {
  kestro_test::TestEngine e;
  const std::vector<int> numbers{3, -1, 20};
  Tools::PrintIntArray(*e, numbers);
  EXPECT_EQ(e.logged().lines(), (std::vector<std::string>{"3", "-1", "20"}));
}

// Quitting is a request that can be read back, so the engine is still usable after the call.
TEST(ToolsPrintException, LogsTheErrorAndAsksTheAppToQuit) {
  kestro_test::TestEngine e;
  Tools::PrintException(*e, "keypad broke");
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "keypad broke"));
  EXPECT_TRUE(e->quitRequested());
}

}  // namespace
