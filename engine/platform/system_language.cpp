/*
 * Works out the device's language from an app setting or the environment, by cutting a locale name
 * down to its language code and looking that up in a small table.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/app_config.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, SystemLanguage>, 6> kCodes{{
    {"en", SystemLanguage::English},
    {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian},
}};

// Changes ASCII letters only, so the result does not depend on the process's C locale.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

SystemLanguage systemLanguageFromLocale(std::string_view locale) {
  // "es_ES.UTF-8" is cut at index 2 and leaves "es". Without a separator end is npos, and substr
  // keeps the whole name.
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string_view code = locale.substr(0, end);
  std::string low;
  for (const char c : code) low.push_back(lower(c));
  for (const auto& [name, language] : kCodes) {
    if (low == name) return language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage deviceSystemLanguage(const AppConfig& config) {
  if (const auto fixed = config.getString(kSystemLanguageKey); fixed && !fixed->empty()) {
    return systemLanguageFromLocale(*fixed);
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable with text decides, even when its language is Unknown: LC_ALL=C hides
    // LANG=es_ES.
    if (value && *value) return systemLanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

std::string_view systemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown:
      return "Unknown";
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Italian:
      return "Italian";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "Unknown";
}

}  // namespace engine
