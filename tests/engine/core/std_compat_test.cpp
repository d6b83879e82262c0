/*
 * Checks the number and text conversions toChars and fromChars in both directions, how they report
 * failure, and that std::bit_cast keeps bits.
 */
#include "engine/core/std_compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

template <class T>
std::string shortest(T value) {
  char buffer[64];
  const auto [end, ec] = toChars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc());
  // No terminator is relied on: end marks where the text stops.
  return std::string(buffer, end);
}

template <class T>
T readBack(const std::string& text) {
  T value{};
  const auto [end, ec] = fromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(ec, std::errc()) << text;
  // The whole text must be consumed; a number followed by leftovers fails.
  EXPECT_EQ(end, text.data() + text.size()) << text;
  return value;
}

// Dumps and analytics rely on the shortest text that reads back to the same number.
TEST(StdCompat, FloatingPointTextIsShortestAndReadsBackExactly) {
  EXPECT_EQ(shortest(0.1f), "0.1");
  EXPECT_EQ(shortest(12.5), "12.5");
  // A whole number gets no trailing ".0".
  EXPECT_EQ(shortest(3.0f), "3");
  for (const double v :
       {0.1, 1.0 / 3.0, 1e-300, 6.02214076e23, -2.5e-7, std::numeric_limits<double>::max()}) {
    EXPECT_EQ(readBack<double>(shortest(v)), v) << shortest(v);
  }
  for (const float v : {0.1f, 1.0f / 3.0f, 1e-30f, 16777217.0f, -0.75f}) {
    EXPECT_EQ(readBack<float>(shortest(v)), v) << shortest(v);
  }
}

TEST(StdCompat, ReadsIntegersAndRefusesWhatIsNotANumber) {
  EXPECT_EQ(readBack<int>("-42"), -42);
  double value = 7;
  const std::string junk = "abc";
  const auto [end, ec] = fromChars(junk.data(), junk.data() + junk.size(), value);
  EXPECT_EQ(ec, std::errc::invalid_argument);
  // On failure the end pointer stays at the start and value keeps its 7.
  EXPECT_EQ(end, junk.data());
  EXPECT_EQ(value, 7);
  char small[2];
  // 0.125 needs five characters and the buffer has two.
  EXPECT_EQ(toChars(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
}

TEST(StdCompat, BitCastKeepsTheBits) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(1.0f), 0x3F800000u);
  // Tests the sign bit because -0.0f compares equal to 0.0f.
  EXPECT_TRUE(std::signbit(std::bit_cast<float>(0x80000000u)));
}

}  // namespace
}  // namespace engine
