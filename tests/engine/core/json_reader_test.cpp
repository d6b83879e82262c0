/*
 * Tests the JSON layer that reports bad data by its place in the document. A JsonReader holds a
 * path that callers push to and pop from while they descend; when a read is refused it throws a
 * JsonDataError carrying that path as a JSON pointer. Parsing works differently: parseJson does
 * not throw but returns an empty result and fills an error string. Most tests walk a table of
 * inputs and look for a fragment of the message, so the wording around the fragment may change
 * freely.
 */
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Builds a valid document of lists inside lists: nested(2) is "[[]]". Only the depth can make
// parsing fail.
std::string nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReader, EscapesTildeAndSlashInPointerTokens) {
  struct Case {
    std::string key;
    std::string token;
  };
  // The tilde has to be escaped before the slash. In the other order "a/b" would first become
  // "a~1b" and then "a~01b". The key "~1" shows why tildes need escaping at all: left alone it
  // would read back as a slash.
  const Case cases[] = {{"plain", "plain"}, {"a/b", "a~1b"},   {"m~n", "m~0n"},
                        {"~1", "~01"},      {"/~/", "~1~0~1"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(escapeJsonPointerToken(c.key), c.token) << c.key;

  JsonReader r;
  r.push("objects");
  r.push(std::size_t{2});
  r.push("a/b~c");
  EXPECT_EQ(r.pointer(), "/objects/2/a~1b~0c");
  r.pop();
  EXPECT_EQ(r.pointer(), "/objects/2");
}

TEST(JsonReader, ParsesWithoutThrowingAndSaysWhyNot) {
  struct Case {
    std::string text;
    std::string error;  // empty: parses
  };
  // The depth limit is inclusive: 256 levels parse and 257 do not. The 15000-level text must come
  // back as the same ordinary error instead of exhausting the stack. 1e400 is well-formed JSON but
  // exceeds the largest double, about 1.8e308, so it has its own message.
  const Case cases[] = {
      {"{\"a\": [1, 2]}", ""},
      {nested(kMaxJsonDepth), ""},
      {nested(kMaxJsonDepth + 1), "deeper than 256 levels"},
      {nested(15000), "deeper than 256 levels"},
      {"{\"x\": 1e400}", "number out of range"},
      {"[-1e400]", "number out of range"},
      {"{\"x\": ", "not valid JSON"},
      {"", "not valid JSON"},
      {"{\"a\": 1} trailing", "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = parseJson(c.text, error);
    if (c.error.empty()) {
      // The text is cut to 40 characters because the deepest case is 30000 brackets long.
      EXPECT_TRUE(parsed.has_value()) << c.text.substr(0, 40) << ": " << error;
    } else {
      EXPECT_FALSE(parsed.has_value()) << c.text.substr(0, 40);
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text.substr(0, 40) << ": " << error;
    }
  }
}

TEST(JsonReader, NamesTheTypeOfAValueInErrors) {
  struct Case {
    Json value;
    std::string text;
  };
  // A short string is quoted in full, while one of 100 characters is described by its size, which
  // keeps error messages short.
  const Case cases[] = {
      {Json(nullptr), "null"},         {Json(true), "the bool true"},
      {Json(7), "the integer 7"},      {Json(2.5), "the number 2.5"},
      {Json("x"), "the string \"x\""}, {Json(std::string(100, 'a')), "a string of 100 bytes"},
      {Json::array(), "a list"},       {Json::object(), "an object"}};
  for (const Case& c : cases) EXPECT_EQ(describeJsonType(c.value), c.text);
}

// Each bad number is refused with an error that names what was expected and what came.
TEST(JsonReader, RefusesNumbersOutsideTheirFieldsType) {
  struct Case {
    const char* text;
    char kind;  // f float, i int, u uint8, r int within [0, 100]
    const char* error;
  };
  // Several values would look valid after a careless cast: 4294967297 is 2^32 + 1 and wraps to 1
  // in 32 bits, and 18446744073709551615 is 2^64 - 1 and turns into -1 when signed. The error must
  // quote the number as written, not the wrapped one.
  const Case cases[] = {
      {"1e39", 'f', "within float range"},
      {"-1e39", 'f', "within float range"},
      {"\"1\"", 'f', "expected a number, got the string \"1\""},
      {"9223372036854775807", 'i',
       "from -2147483648 to 2147483647, got the integer 9223372036854775807"},
      {"4294967297", 'i', "got the integer 4294967297"},
      {"18446744073709551615", 'i', "got the integer 18446744073709551615"},
      {"-2147483649", 'i', "got the integer -2147483649"},
      {"1.5", 'i', "expected a whole number, got the number 1.5"},
      {"256", 'u', "from 0 to 255"},
      {"-1", 'u', "from 0 to 255"},
      {"101", 'r', "from 0 to 100, got the integer 101"},
      {"2000000000", 'r', "from 0 to 100"},
  };
  for (const Case& c : cases) {
    const Json j = Json::parse(c.text);
    JsonReader r;
    r.push("field");
    try {
      switch (c.kind) {
        case 'f':
          r.readFloat(j);
          break;
        case 'i':
          r.readInteger<int>(j);
          break;
        case 'u':
          r.readInteger<std::uint8_t>(j);
          break;
        default:
          r.readInteger<int>(j, {0, 100});
          break;
      }
      // Reached only if the read did not throw. ADD_FAILURE lets the remaining cases run, where
      // FAIL would leave the test.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const JsonDataError& e) {
      EXPECT_EQ(e.pointer(), "/field");
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
          << c.text << ": " << e.what();
    }
  }
}

TEST(JsonReader, KeepsNumbersThatFit) {
  JsonReader r;
  EXPECT_EQ(r.readFloat(Json::parse("3.4e38")), 3.4e38f);
  // The exact limits of each type must be accepted, so the range checks have to be inclusive at
  // both ends.
  EXPECT_EQ(r.readInteger<int>(Json::parse("-2147483648")), -2147483648);
  EXPECT_EQ(r.readInteger<int>(Json::parse("2147483647")), 2147483647);
  EXPECT_EQ(r.readInteger<std::int64_t>(Json::parse("9223372036854775807")),
            INT64_C(9223372036854775807));
  EXPECT_EQ(r.readDouble(Json::parse("1e300")), 1e300);
}

TEST(JsonReader, RefusesUnknownKeysAtTheirPointer) {
  JsonReader r;
  r.push("bones");
  try {
    r.onlyKeys(Json::parse(R"({"name": 1, "odd/key~": 2})"), {"name", "parent"});
    FAIL() << "an unknown key was accepted";
  } catch (const JsonDataError& e) {
    // The offending key is added to the path and escaped there: "odd/key~" becomes "odd~1key~0"
    // below "/bones".
    EXPECT_EQ(e.pointer(), "/bones/odd~1key~0");
    EXPECT_NE(std::string(e.what()).find("expected one of: name, parent"), std::string::npos);
  }
}

TEST(JsonReader, BoundsStringsAndLists) {
  JsonReader r;
  // The second argument is the largest size accepted: 11 characters against 10 throw, exactly 10
  // pass. Lists follow the same rule.
  EXPECT_THROW(r.readString(Json(std::string(11, 'x')), 10), JsonDataError);
  EXPECT_EQ(r.readString(Json(std::string(10, 'x')), 10).size(), 10u);
  EXPECT_THROW(r.readListSize(Json::array({1, 2, 3}), 2), JsonDataError);
  EXPECT_EQ(r.readListSize(Json::array({1, 2}), 2), 2u);
}

}  // namespace
}  // namespace engine
