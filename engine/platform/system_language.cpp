/*
 * Reduces locale strings to a named language or Unknown, and decides which string speaks for the
 * device. The app setting is tried first, then the environment, then the platform's list, and each
 * candidate goes through the same locale parser.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include "engine/core/app_config.h"

namespace engine {

namespace {

// Codes must be in lower case, as the lookup lowers only the text it is given.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 6> kCodes{{
    {"en", SystemLanguage::English},
    {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian},
}};

// Changes ASCII letters only and ignores the C locale, unlike std::tolower.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

SystemLanguage systemLanguageFromLocale(std::string_view locale) {
  // "pt-BR" stops at the dash and gives "pt". With no separator, end is npos and substr keeps the
  // whole text.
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
  // Tested here as well as in the overload, so a fixed language avoids asking SDL. A setting that
  // names no known language gives Unknown and does not fall through.
  if (const auto fixed = config.getString(kSystemLanguageKey); fixed && !fixed->empty()) {
    return systemLanguageFromLocale(*fixed);
  }
  return deviceSystemLanguage(config, platformPreferredLocales());
}

SystemLanguage deviceSystemLanguage(const AppConfig& config,
                                    const std::vector<std::string>& preferredLocales) {
  if (const auto fixed = config.getString(kSystemLanguageKey); fixed && !fixed->empty()) {
    return systemLanguageFromLocale(*fixed);
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set decides, even when it gives Unknown: with LANG=C alone, the
    // preferred locales are not looked at.
    if (value && *value) return systemLanguageFromLocale(value);
  }
  // Unlike the variables, unknown entries are passed over here: "ja_JP" then "fr_FR" gives French.
  for (const std::string& locale : preferredLocales) {
    if (const SystemLanguage language = systemLanguageFromLocale(locale);
        language != SystemLanguage::Unknown) {
      return language;
    }
  }
  return SystemLanguage::Unknown;
}

std::vector<std::string> platformPreferredLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return locales;
  // SDL ends the list with an entry whose language is null; country may be null in a real entry.
  for (const SDL_Locale* l = list; l->language; ++l) {
    std::string name = l->language;
    if (l->country) name += std::string("_") + l->country;
    locales.push_back(std::move(name));
  }
  // One call frees the whole list; the names were copied into strings above.
  SDL_free(list);
  return locales;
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
  return "Unknown";
}

}  // namespace engine
