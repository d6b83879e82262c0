/*
 * Feeds JSON text to the parsers of the localized strings and sounds and checks what they refuse
 * and what they let pass. A refused text must give no value and exactly one error, which names the
 * source and the place in the JSON. The fixture gives its log a capturing sink, so the error lines
 * can be counted and read. The last test covers the lenient side: unknown keys, missing keys and
 * nulls do not cause a refusal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/model/game_json.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"

using game::MultilanguageSounds;
using game::MultilanguageStrings;

namespace {

// Puts the glue between pieces and not at the ends: "a" three times with "," gives "a,a,a". Zero
// times gives an empty string.
std::string repeated(const std::string& piece, int times, const std::string& glue) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i ? glue : "") + piece;
  return out;
}

enum class File { Strings, Sounds };

struct BadRecords {
  const char* name;
  File file;
  std::string json;
  const char* error;  // a part of the one error it gives, after the file's name
};

class LanguageRecordRefusals : public ::testing::TestWithParam<BadRecords> {
 protected:
  // Members are built before the constructor's body runs, so `capture` already holds its sink here
  // although it is declared further down.
  LanguageRecordRefusals() { log.addSink(capture); }
  engine::Log log;
  std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
};

TEST_P(LanguageRecordRefusals, GiveOneErrorNamingTheFileAndThePointer) {
  const BadRecords& c = GetParam();
  // No file is opened under this name: the text comes from the case, and the error has to quote
  // the name.
  const char* source =
      c.file == File::Strings ? "Game/multilanguage-strings" : "Game/multilanguage-sounds";
  const bool read = c.file == File::Strings
                        ? MultilanguageStrings::parse(c.json, source, log).has_value()
                        : MultilanguageSounds::parse(c.json, source, log).has_value();
  EXPECT_FALSE(read);
  // An ASSERT, because the next line takes the first error and would read past the end of an empty
  // list.
  ASSERT_EQ(capture->lines(engine::LogLevel::Error).size(), 1u);
  const std::string line = capture->lines(engine::LogLevel::Error)[0];
  // Searches for a part of the line, so a case may give just the beginning of a long message, as
  // TooManyPaths does.
  EXPECT_NE(line.find("JSON \"" + std::string(source) + "\" not read: " + c.error),
            std::string::npos)
      << line;
}

// Pointers count list elements from 0, so /strings/1 is the second string. The size cases go past
// their limits with room to spare: 300 nested lists against 256 levels, 70000 bytes or elements
// against 65536.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageRecordRefusals,
    ::testing::Values(
        BadRecords{"NotJson", File::Strings, R"({"laguages": [)", "it is not valid JSON"},
        BadRecords{"NumberPastDouble", File::Strings, R"({"name": 1e400})",
                   "it holds a number out of range"},
        BadRecords{"NestedTooDeep", File::Sounds,
                   R"({"name": )" + std::string(300, '[') + std::string(300, ']') + "}",
                   "it nests lists and objects deeper than 256 levels"},
        BadRecords{"RootIsAList", File::Strings, "[]",
                   "/: expected a record (an object), got a list"},
        BadRecords{"LanguagesAnObject", File::Strings, R"({"laguages": {}})",
                   "/laguages: expected a list, got an object"},
        BadRecords{"LanguageAString", File::Strings, R"({"laguages": ["English"]})",
                   "/laguages/0: expected a record (an object), got the string \"English\""},
        BadRecords{"StringANumber", File::Strings,
                   R"({"laguages": [{"stringsGroups": [{"strings": ["one", 2]}]}]})",
                   "/laguages/0/stringsGroups/0/strings/1: expected a string, got the integer 2"},
        BadRecords{"PathABool", File::Sounds, R"({"groupSounds": [{"paths": [true]}]})",
                   "/groupSounds/0/paths/0: expected a string, got the bool true"},
        BadRecords{"NameTooLong", File::Sounds, R"({"name": ")" + std::string(70000, 'x') + R"("})",
                   "/name: expected a string of at most 65536 bytes, got one of 70000"},
        BadRecords{"TooManyPaths", File::Sounds,
                   R"({"groupSounds": [{"paths": [)" + repeated("\"a\"", 70000, ",") + "]}]}",
                   "/groupSounds/0/paths: expected a list of at most 65536 elements"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageRecords, ReadKnownKeysIgnoreOthersAndLeaveMissingOrNullEmpty) {
  engine::Log log;
  // The first language is null and the second record is empty; both must still be read, which
  // leaves two languages with empty fields. The key "extra" holds nested values and has no effect.
  const auto strings = MultilanguageStrings::parse(
      R"({"name": "s", "extra": [1, {"x": 2}], "laguages": [
           {"language": null, "stringsGroups": [{"nameID": "n", "strings": ["a", "b"]}]},
           {}]})",
      "test", log);
  ASSERT_TRUE(strings);
  EXPECT_EQ(strings->name, "s");
  ASSERT_EQ(strings->laguages.size(), 2u);
  EXPECT_EQ(strings->laguages[0].language, "");
  EXPECT_EQ(strings->laguages[0].stringsGroups.at(0).strings, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(strings->laguages[1].stringsGroups.empty());

  const auto wrapped = game::GameJSON<game::GroupSoundsJsonArray>::parse(
      R"({"version": "2", "elements": [{"nameID": "v", "paths": ["hi|hola"]}]})", "test", log);
  ASSERT_TRUE(wrapped);
  // The version is text here, "2" and not a number.
  EXPECT_EQ(wrapped->version, "2");
  // Parsing leaves the bar in place: the path stays one string and is not split into two.
  EXPECT_EQ(wrapped->elements.at(0).paths.at(0), "hi|hola");
}

}  // namespace
