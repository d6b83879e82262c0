/*
 * Tests the parser that turns a JSON answer into string values by key. Refused bodies run through
 * one parameterised test, which looks for a part of the reason left in why; accepted ones are read
 * back by key. The limit on keys is tried from both sides: 1024 pass and 1025 are refused.
 */
#include "engine/platform/remote_config_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::parseRemoteConfigValues;

// Numbers the keys so that none repeats and the object really holds count of them. manyKeys(2)
// gives {"k0":"v","k1":"v"}; the comma goes before each key but the first.
std::string manyKeys(int count) {
  std::string json = "{";
  for (int i = 0; i < count; ++i) json += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
  return json + "}";
}

struct BadAnswer {
  const char* name;
  std::string body;
  const char* why;  // a part of the reason it gives
};

class RemoteConfigRefusals : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(RemoteConfigRefusals, NameWhatIsWrongAndWhere) {
  std::string why;
  EXPECT_FALSE(parseRemoteConfigValues(GetParam().body, why));
  EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

// The place in a reason is written as a JSON Pointer, where ~ in a key becomes ~0 and / becomes
// ~1, so the key menu/order~ shows as /menu~1order~0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigRefusals,
    ::testing::Values(
        BadAnswer{"Html", "<html>", "the answer is not a JSON object: it is not valid JSON"},
        BadAnswer{"List", R"(["a"])", "the answer is not a JSON object but a list"},
        BadAnswer{"NumberPastDouble", R"({"a": 1e400})", "holds a number out of range"},
        BadAnswer{"NestedTooDeep", "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}",
                  "deeper than 256 levels"},
        BadAnswer{"NumberValue", R"({"menu_order_kestro": 3})",
                  "the value at /menu_order_kestro is not a string (the integer 3)"},
        BadAnswer{"KeyWithASlash", R"({"menu/order~": null})",
                  "the value at /menu~1order~0 is not a string (null)"},
        BadAnswer{"ValueTooLong", R"({"a": ")" + std::string(70000, 'x') + R"("})",
                  "the value at /a is refused: expected a string of at most 65536 bytes"},
        BadAnswer{"KeyTooLong", R"({")" + std::string(300, 'k') + R"(": "v"})",
                  "a key of 300 bytes is longer than the 256 allowed"},
        BadAnswer{"TooManyKeys", manyKeys(1025), "holds 1025 keys, more than the 1024 allowed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigValues, AnObjectOfStringsReadsWhole) {
  std::string why;
  const auto values = parseRemoteConfigValues(
      R"({"menu_order_kestro": "MgValmora,MgPrincessCall", "empty": "", "ñ": "\u00f1"})", why);
  ASSERT_TRUE(values) << why;
  EXPECT_TRUE(why.empty());
  EXPECT_EQ(values->size(), 3u);
  EXPECT_EQ(values->at("menu_order_kestro"), "MgValmora,MgPrincessCall");
  EXPECT_EQ(values->at("\xC3\xB1"), "\xC3\xB1");
  EXPECT_TRUE(parseRemoteConfigValues(manyKeys(1024), why));
}

}  // namespace

namespace {

// An answer cut at the body cap ends inside a string; the parser quotes the string it was
// reading, and the reason must stay a readable log line, not a megabyte.
TEST(RemoteConfigValues, AnAnswerCutInsideAStringGivesAShortReason) {
  std::string why;
  EXPECT_FALSE(parseRemoteConfigValues(R"({"a": ")" + std::string(1 << 20, 'x'), why));
  EXPECT_NE(why.find("not a JSON object"), std::string::npos) << why;
  // The string alone is 1048576 bytes long, so a reason that quoted all of it would fail here.
  EXPECT_LT(why.size(), 500u);
}

}  // namespace
