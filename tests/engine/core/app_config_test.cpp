/*
 * Checks how settings are read from JSON text, files and key=value overrides, and what is logged
 * when input is refused. An override wins over a file value whichever comes first, while a later
 * file replaces earlier file values key by key. Typed reads convert the stored value, or return
 * the caller's default with a warning when it does not fit. The fixture's log feeds a capture
 * sink, which the tests search for the level, file and key of a message.
 */
#include "engine/core/app_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {
namespace {

class AppConfigTest : public testing::Test {
 protected:
  // Members are initialized before this body runs, so capture_ already holds the sink although it
  // is declared after log_.
  AppConfigTest() { log_.addSink(capture_); }

  AppConfig parse(std::string_view text) { return AppConfig::fromJsonText(text, log_, "app.json"); }

  Log log_;
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
};

TEST_F(AppConfigTest, ReadsStringsNumbersAndBools) {
  const AppConfig config =
      parse(R"({"productName":"Kestro","timeoutSeconds":10,"ratio":0.25,"analytics":false})");
  EXPECT_EQ(config.getString("productName"), "Kestro");
  EXPECT_EQ(config.getInt("timeoutSeconds", 0), 10);
  EXPECT_EQ(config.getNumber("ratio", 0), 0.25);
  EXPECT_FALSE(config.getBool("analytics", true));
  EXPECT_EQ(config.getString("timeoutSeconds"), "10");
  EXPECT_EQ(config.getString("ratio"), "0.25");
  EXPECT_EQ(config.getString("analytics"), "false");
  EXPECT_EQ(config.getString("missing"), std::nullopt);
  EXPECT_EQ(config.getString("missing", "fallback"), "fallback");
  EXPECT_EQ(config.getInt("missing", 3), 3);
  EXPECT_FALSE(capture_->contains(""));
}

TEST_F(AppConfigTest, OverridesWinOverFileValuesWhicheverComesFirst) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / "kestro_app_config_test.json";
  std::ofstream(file) << R"({"server":"https://file.example","timeoutSeconds":10})";

  AppConfig config(log_);
  EXPECT_TRUE(config.applyOverride("server=https://early.example"));
  ASSERT_TRUE(config.loadFile(file));
  config.set("timeoutSeconds", "2.5");
  EXPECT_EQ(config.getString("server"), "https://early.example");
  EXPECT_EQ(config.getNumber("timeoutSeconds", 0), 2.5);
  // Loading the file once more must not bring its server back over the override.
  ASSERT_TRUE(config.loadFile(file));
  EXPECT_EQ(config.getString("server"), "https://early.example");
  std::filesystem::remove(file);
}

TEST_F(AppConfigTest, ALaterFileReplacesEarlierFileValues) {
  AppConfig config = parse(R"({"a":"first","b":"kept"})");
  ASSERT_TRUE(config.loadJsonText(R"({"a":"second"})", "extra.json"));
  EXPECT_EQ(config.getString("a"), "second");
  EXPECT_EQ(config.getString("b"), "kept");
}

TEST_F(AppConfigTest, AnOverrideSplitsAtTheFirstEquals) {
  AppConfig config(log_);
  EXPECT_TRUE(config.applyOverride("url=https://x.example/?a=b"));
  EXPECT_TRUE(config.applyOverride("empty="));
  EXPECT_EQ(config.getString("url"), "https://x.example/?a=b");
  EXPECT_EQ(config.getString("empty"), "");
}

TEST_F(AppConfigTest, AMalformedOverrideIsRefusedWithAWarning) {
  AppConfig config(log_);
  EXPECT_FALSE(config.applyOverride("noequals"));
  EXPECT_FALSE(config.applyOverride("=value"));
  EXPECT_FALSE(config.has("noequals"));
  EXPECT_FALSE(config.has(""));
  EXPECT_EQ(capture_->count(LogLevel::Warning, "key=value"), 2);
}

TEST_F(AppConfigTest, RefusesNonScalarValuesNamingTheFileAndKey) {
  const AppConfig config = parse(R"({"list":[1],"nested":{"a":1},"nothing":null,"ok":"yes"})");
  EXPECT_EQ(config.getString("ok"), "yes");
  // Each refused key gets one error of its own and counts as absent, while "ok" from the same text
  // is kept.
  for (const char* key : {"list", "nested", "nothing"}) {
    EXPECT_FALSE(config.has(key)) << key;
    EXPECT_EQ(capture_->count(LogLevel::Error, std::string("\"") + key + "\""), 1) << key;
  }
  EXPECT_EQ(capture_->count(LogLevel::Error, "app.json"), 3);
}

TEST_F(AppConfigTest, ABrokenFileIsAnErrorNamingIt) {
  // The first text is cut off; the other two are valid JSON but not an object, which a
  // configuration has to be. Clearing the sink first makes each count belong to one text.
  for (const char* text : {"{\"a\":", "[1,2]", "\"just a string\""}) {
    capture_->clear();
    AppConfig config(log_);
    EXPECT_FALSE(config.loadJsonText(text, "broken.json")) << text;
    EXPECT_EQ(capture_->count(LogLevel::Error, "broken.json"), 1) << text;
  }
  AppConfig config(log_);
  EXPECT_FALSE(config.loadFile("/nonexistent/kestro/app.json"));
  EXPECT_TRUE(capture_->contains(LogLevel::Error, "/nonexistent/kestro/app.json"));
}

// What one text must read as. Number, int and bool are judged apart, so "1" is all three and "3.5"
// only a number.
struct TextValue {
  const char* text;
  std::optional<double> number;
  std::optional<int> whole;
  std::optional<bool> flag;
};

class AppConfigText : public AppConfigTest, public testing::WithParamInterface<TextValue> {};

// A missing optional means the text is not that kind of value: the default comes back and a
// warning names the key.
TEST_P(AppConfigText, ReadsAsANumberIntAndBoolOrWarns) {
  AppConfig config(log_);
  config.set("key", GetParam().text);
  const TextValue& want = GetParam();
  EXPECT_EQ(config.getNumber("key", -99), want.number.value_or(-99));
  EXPECT_EQ(config.getInt("key", -99), want.whole.value_or(-99));
  // The default here is true, so a flag read as true looks the same as a failed read; the warning
  // count below tells them apart.
  EXPECT_EQ(config.getBool("key", true), want.flag.value_or(true));
  // Each empty optional adds 1: "1e10" is a number but neither an int nor a bool, so two warnings
  // are due.
  const int failures = !want.number + !want.whole + !want.flag;
  EXPECT_EQ(capture_->count(LogLevel::Warning, "\"key\""), failures);
}

// A number may have spaces around it, a plus sign or an exponent, and "-1e3" still reads as an
// int. Trailing letters, hex and nan are refused, and 1e10 is too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Values, AppConfigText,
    testing::Values(TextValue{"3.5", 3.5, std::nullopt, std::nullopt},
                    TextValue{" 2 ", 2.0, 2, std::nullopt}, TextValue{"+4", 4.0, 4, std::nullopt},
                    TextValue{"-1e3", -1000.0, -1000, std::nullopt}, TextValue{"1", 1.0, 1, true},
                    TextValue{"0", 0.0, 0, false},
                    TextValue{"1e10", 1e10, std::nullopt, std::nullopt},
                    TextValue{"TRUE", std::nullopt, std::nullopt, true},
                    TextValue{"off", std::nullopt, std::nullopt, false},
                    TextValue{"3.5x", std::nullopt, std::nullopt, std::nullopt},
                    TextValue{"0x10", std::nullopt, std::nullopt, std::nullopt},
                    TextValue{"nan", std::nullopt, std::nullopt, std::nullopt},
                    TextValue{"", std::nullopt, std::nullopt, std::nullopt}));

TEST_F(AppConfigTest, AFileValueOfTheWrongKindWarnsAndGivesTheDefault) {
  const AppConfig config = parse(R"({"flag":true,"ratio":0.5,"name":"x"})");
  EXPECT_EQ(config.getNumber("flag", 7), 7);
  EXPECT_EQ(config.getInt("ratio", 7), 7);
  EXPECT_TRUE(config.getBool("ratio", true));
  EXPECT_EQ(config.getNumber("name", 7), 7);
  // One warning per read above: true is no number, 0.5 is neither whole nor a bool, and "x" is no
  // number.
  EXPECT_EQ(capture_->lines(LogLevel::Warning).size(), 4u);
  EXPECT_TRUE(capture_->contains(LogLevel::Warning, "app.json"));
}

}  // namespace
}  // namespace engine
