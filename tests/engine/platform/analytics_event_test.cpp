/*
 * Checks the text form of analytics events, in which one event is one line of JSON. Events written
 * by toJsonLine must come back equal from parseAnalyticsLine, which refuses malformed input and
 * says where the fault lies. validAnalyticsLines applies this to a whole kept file, passing on the
 * good lines and counting the damaged ones. A separate check covers which parameter names count as
 * device identifiers.
 */
#include "engine/platform/analytics_event.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using engine::AnalyticsChannel;
using engine::AnalyticsEvent;
using engine::namesADeviceIdentifier;
using engine::parseAnalyticsLine;
using engine::toJsonLine;
using engine::validAnalyticsLines;

namespace {

TEST(AnalyticsEvent, ALineReadsBackAsTheSameEventWithItsParametersInOrder) {
  // The values mix doubles, 64-bit integers and strings, since equality includes the type. The
  // last event has quotes, a backslash and a non-ASCII letter to escape, and its parameters z and
  // a would change places if they were sorted by name.
  const AnalyticsEvent cases[] = {
      {AnalyticsChannel::Service,
       "session",
       {{"time", 12.5},
        {"interstitial-count", std::int64_t{0}},
        {"played-count", std::int64_t{3}}}},
      {AnalyticsChannel::Engine,
       "minigame",
       {{"name", "MgValmora"}, {"time-MgValmora", std::int64_t{12}}}},
      {AnalyticsChannel::Engine, "funnel", {}},
      {AnalyticsChannel::Service, "quote \" and \\ and ñ", {{"z", "first"}, {"a", "second"}}},
  };
  for (const AnalyticsEvent& event : cases) {
    const std::string line = toJsonLine(event);
    // Kept files are split at newlines, so a raw newline within an event would break it into two
    // damaged lines.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    std::string error;
    const auto back = parseAnalyticsLine(line, &error);
    ASSERT_TRUE(back) << line << ": " << error;
    EXPECT_EQ(*back, event) << line;
  }
}

TEST(AnalyticsEvent, MarksTheChannelAndTheTypeOfEveryParameter) {
  const std::string line =
      toJsonLine({AnalyticsChannel::Engine, "e", {{"i", std::int64_t{1}}, {"f", 1.0}, {"s", "x"}}});
  // The text is compared in full because the format itself is fixed. The float 1.0 keeps its
  // decimal part, and the type field tells it from the integer 1.
  EXPECT_EQ(
      line,
      R"({"channel":"engine","event":"e","params":[{"name":"i","type":"int","value":1},)"
      R"({"name":"f","type":"float","value":1.0},{"name":"s","type":"string","value":"x"}]})");
}

TEST(AnalyticsEvent, RefusesLinesThatAreNotEvents) {
  // Beyond text that is no JSON object, each case breaks one rule: a missing list, an unknown
  // channel or type, a value that does not match its declared type, a parameter without a name or
  // one that is not an object.
  const char* cases[] = {
      "",
      "not json",
      "[1,2]",
      R"({"channel":"service","event":"e"})",
      R"({"channel":"phone","event":"e","params":[]})",
      R"({"channel":"service","event":5,"params":[]})",
      R"({"channel":"service","event":"e","params":[{"name":"n","type":"int","value":"1"}]})",
      R"({"channel":"service","event":"e","params":[{"name":"n","type":"int","value":1.5}]})",
      R"({"channel":"service","event":"e","params":[{"name":"n","type":"blob","value":1}]})",
      R"({"channel":"service","event":"e","params":[{"type":"int","value":1}]})",
      R"({"channel":"service","event":"e","params":[7]})",
  };
  for (const char* line : cases) {
    std::string error;
    EXPECT_FALSE(parseAnalyticsLine(line, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(AnalyticsEvent, AKeptFileKeepsItsGoodLinesAndCountsTheDamagedOnes) {
  const std::string good = toJsonLine({AnalyticsChannel::Service, "a", {}});
  const std::string other = toJsonLine({AnalyticsChannel::Engine, "b", {}});
  // Starting at -1 tells a count that was written from one that was never touched.
  int rejected = -1;
  // The pieces are a good line, a broken start, a blank line, a good line ending in \r\n and a
  // last line cut off after 10 characters. The broken start and the cut tail make 2 rejected; the
  // blank line is not counted, and the \r is not part of the line returned.
  const auto lines =
      validAnalyticsLines(good + "\n{\"chan\n\n" + other + "\r\n" + good.substr(0, 10), &rejected);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], good);
  EXPECT_EQ(lines[1], other);
  EXPECT_EQ(rejected, 2);
}

TEST(AnalyticsEvent, TellsNamesOfDeviceIdentifiersAndTokens) {
  struct Case {
    const char* name;
    bool identifier;
  };
  // Words are joined by underscore, hyphen or a capital letter, and some names are all capitals,
  // so the match cannot rely on one spelling. The names expected to pass are ordinary parameters
  // used in the first test.
  const Case cases[] = {
      {"device_id", true},
      {"deviceId", true},
      {"advertising-id", true},
      {"push_token", true},
      {"fcmToken", true},
      {"IDFA", true},
      {"gaid", true},
      {"android_id", true},
      {"time", false},
      {"name", false},
      {"played-count", false},
      {"time-MgValmora", false},
      {"interstitial-count", false},
  };
  for (const Case& c : cases) EXPECT_EQ(namesADeviceIdentifier(c.name), c.identifier) << c.name;
}

}  // namespace

namespace {

struct BadLine {
  const char* line;
  const char* error;  // the reason it gives, in full or in part
};

TEST(AnalyticsEvent, ARefusedLineNamesThePlaceByItsPointer) {
  // Places are given as a path from the root with list positions counted from 0, so /params/0/name
  // is the name of the first parameter. The integer 9223372036854775808 is 2^63, one more than a
  // signed 64-bit value can hold, and 1e400 is beyond the range of a double.
  const BadLine cases[] = {
      {"not json", "the line is not valid JSON"},
      {"[1,2]", "/: expected an event (an object), got a list"},
      {R"({"event":"e","params":[]})", "/channel: missing"},
      {R"({"channel":"phone","event":"e","params":[]})",
       "/channel: expected \"service\" or \"engine\", got the string \"phone\""},
      {R"({"channel":"service","event":5,"params":[]})",
       "/event: expected a string, got the integer 5"},
      {R"({"channel":"service","event":"e","params":{}})",
       "/params: expected a list, got an object"},
      {R"({"channel":"service","event":"e","params":[7]})",
       "/params/0: expected a parameter (an object), got the integer 7"},
      {R"({"channel":"service","event":"e","params":[{"type":"int","value":1}]})",
       "/params/0/name: missing"},
      {R"({"channel":"service","event":"e","params":[{"name":"n","type":"blob","value":1}]})",
       "/params/0/type: expected \"int\", \"float\" or \"string\""},
      {R"({"channel":"service","event":"e","params":[{"name":"n","type":"int","value":1.5}]})",
       "/params/0/value: expected a whole number"},
      // Used to wrap around to -1.
      {R"({"channel":"service","event":"e","params":[{"name":"n","type":"int",)"
       R"("value":18446744073709551615}]})",
       "/params/0/value: expected a whole number"},
      {R"({"channel":"service","event":"e","params":[{"name":"n","type":"int",)"
       R"("value":9223372036854775808}]})",
       "/params/0/value: expected a whole number"},
      {R"({"channel":"service","event":"e","params":[{"name":"n","type":"float","value":1e400}]})",
       "the line holds a number out of range"},
      {R"({"channel":"service","event":"e","params":[[[[[[[[[]]]]]]]]]})",
       "the line nests lists and objects deeper than 8 levels"},
  };
  for (const BadLine& c : cases) {
    std::string error;
    EXPECT_FALSE(parseAnalyticsLine(c.line, &error)) << c.line;
    // A search rather than an equality check, because some entries give just the start of the
    // message.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << "\n  gave: " << error;
  }
}

TEST(AnalyticsEvent, TheWholeRangeOfAnIntegerParameterReadsBack) {
  // Both ends of the range need more digits than a double can hold exactly, so integers must not
  // pass through floating point on their way back.
  for (const std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
                               std::numeric_limits<std::int64_t>::max()}) {
    const AnalyticsEvent event{AnalyticsChannel::Service, "e", {{"n", v}}};
    const auto back = parseAnalyticsLine(toJsonLine(event));
    ASSERT_TRUE(back) << v;
    EXPECT_EQ(*back, event);
  }
}

TEST(AnalyticsEvent, AKeptFileNamesItsFirstDamagedLine) {
  const std::string good = toJsonLine({AnalyticsChannel::Service, "a", {}});
  int rejected = 0;
  std::string firstFault;
  const auto lines = validAnalyticsLines(
      good + "\n\n" + R"({"channel":"service","event":5,"params":[]})" + "\nbad\n" + good,
      &rejected, &firstFault);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(rejected, 2);
  EXPECT_EQ(firstFault, "line 3: /event: expected a string, got the integer 5");
}

}  // namespace
