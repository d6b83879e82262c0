/*
 * Tests how the device's language is found: from one locale name, then from the app setting, the
 * environment and the platform's preferred locales, the earlier source winning. The environment
 * belongs to the whole process, so the fixture clears the three locale variables before a test and
 * restores them after it. The last test works outside the fixture and does the same by hand for
 * LANGUAGE.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/app_config.h"
#include "engine/core/log.h"
#include "engine/platform/system_language.h"

using engine::SystemLanguage;

namespace {

struct LocaleCase {
  const char* locale;
  SystemLanguage language;
};

class SystemLanguageFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageFromLocale, ReadsTheLanguagePartOfTheName) {
  EXPECT_EQ(engine::systemLanguageFromLocale(GetParam().locale), GetParam().language)
      << GetParam().locale;
}

// The language is the whole part before the first separator, in either case: ES_mx is Spanish,
// while esperanto, which merely starts with es, is Unknown.
INSTANTIATE_TEST_SUITE_P(Cases, SystemLanguageFromLocale,
                         ::testing::Values(LocaleCase{"es_ES.UTF-8", SystemLanguage::Spanish},
                                           LocaleCase{"es", SystemLanguage::Spanish},
                                           LocaleCase{"ES_mx", SystemLanguage::Spanish},
                                           LocaleCase{"en_GB@euro", SystemLanguage::English},
                                           LocaleCase{"pt-BR", SystemLanguage::Portuguese},
                                           LocaleCase{"fr_FR.UTF-8", SystemLanguage::French},
                                           LocaleCase{"C.UTF-8", SystemLanguage::Unknown},
                                           LocaleCase{"POSIX", SystemLanguage::Unknown},
                                           LocaleCase{"", SystemLanguage::Unknown},
                                           LocaleCase{"esperanto", SystemLanguage::Unknown}));

/// Sets the three locale variables for one test and puts back what was there.
class DeviceLanguage : public ::testing::Test {
 protected:
  // Listed in the order of precedence that the first test below expects.
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  DeviceLanguage() {
    for (int i = 0; i < 3; ++i) {
      // The value is copied into a string before the variable is unset, since the pointer from
      // getenv may not outlive a change to the environment.
      if (const char* v = std::getenv(kVariables[i])) saved_[i] = v;
      ::unsetenv(kVariables[i]);
    }
  }
  ~DeviceLanguage() override {
    for (int i = 0; i < 3; ++i) {
      // An empty optional means the variable was not set at all, which differs from one set to an
      // empty string; only the first is unset again.
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
  }
  void set(const char* variable, const char* value) { ::setenv(variable, value, 1); }

  engine::Log log;
  engine::AppConfig config{log};

 private:
  std::optional<std::string> saved_[3];
};

// The variables are set from the weakest to the strongest, so each new one must override those
// already there.
TEST_F(DeviceLanguage, TakesTheFirstOfLcAllLcMessagesAndLangThatIsSet) {
  set("LANG", "en_US.UTF-8");
  EXPECT_EQ(engine::deviceSystemLanguage(config), SystemLanguage::English);
  set("LC_MESSAGES", "es_ES.UTF-8");
  EXPECT_EQ(engine::deviceSystemLanguage(config), SystemLanguage::Spanish);
  set("LC_ALL", "fr_FR.UTF-8");
  EXPECT_EQ(engine::deviceSystemLanguage(config), SystemLanguage::French);
  // Set but empty counts as not set.
  set("LC_ALL", "");
  // LC_MESSAGES still holds es_ES from above, so the search moves on to it and not straight to
  // LANG.
  EXPECT_EQ(engine::deviceSystemLanguage(config), SystemLanguage::Spanish);
}

TEST_F(DeviceLanguage, TheAppSettingWinsOverTheEnvironment) {
  set("LC_ALL", "en_US.UTF-8");
  config.set(engine::kSystemLanguageKey, "es");
  EXPECT_EQ(engine::deviceSystemLanguage(config), SystemLanguage::Spanish);
}

TEST_F(DeviceLanguage, NothingSetIsUnknown) {
  // The empty list leaves no platform locale to fall back on, so the result does not depend on the
  // machine running the test.
  EXPECT_EQ(engine::deviceSystemLanguage(config, {}), SystemLanguage::Unknown);
}

TEST_F(DeviceLanguage, WithNoVariableSetThePlatformsFirstKnownLocaleCounts) {
  // The unrecognised eo is passed over and does not end the search; es_MX then wins because it
  // stands before en_US.
  EXPECT_EQ(engine::deviceSystemLanguage(config, {"eo", "es_MX", "en_US"}),
            SystemLanguage::Spanish);
  set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(engine::deviceSystemLanguage(config, {"es_MX"}), SystemLanguage::German);
}

TEST(PlatformPreferredLocales, ReadsSdlsListAsLanguageAndCountry) {
  // SDL reads the desktop's list from LANGUAGE and LANG.
  const char* saved = std::getenv("LANGUAGE");
  // Kept as a copy because the next call may invalidate what saved points to; after that saved
  // serves only to tell whether the variable was set.
  const std::string kept = saved ? saved : "";
  ::setenv("LANGUAGE", "pt_BR:es", 1);
  const std::vector<std::string> locales = engine::platformPreferredLocales();
  // Restored before the checks, because a failing ASSERT returns from the test at once and would
  // leave LANGUAGE changed for later tests.
  saved ? ::setenv("LANGUAGE", kept.c_str(), 1) : ::unsetenv("LANGUAGE");
  ASSERT_FALSE(locales.empty());
  EXPECT_EQ(locales.front(), "pt_BR");
}

}  // namespace
