#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AppConfig;

/// The languages a device can be set to, as the game compares them. Unknown stands for
/// every language the engine does not name.
enum class SystemLanguage { Unknown, English, Spanish, Portuguese, French, German, Italian };

/// App setting: a language code ("es", "en_US.UTF-8") that wins over the device's own, for
/// tests and for builds that fix the language.
inline constexpr std::string_view kSystemLanguageKey = "systemLanguage";

/// The language of a POSIX locale name or language code: "es_ES.UTF-8", "es", "pt-BR",
/// "en_GB@euro". "C", "POSIX" and empty names are Unknown.
SystemLanguage systemLanguageFromLocale(std::string_view locale);

/// The device's language: the app setting systemLanguage when set, otherwise the first of
/// the LC_ALL, LC_MESSAGES and LANG environment variables that is set and not empty,
/// otherwise the first of the platform's preferred locales that names a language (SDL's
/// list: the phone's languages on Android, the browser's on the web).
SystemLanguage deviceSystemLanguage(const AppConfig& config);
/// The same with the preferred locales given ("es_ES", "en").
SystemLanguage deviceSystemLanguage(const AppConfig& config,
                                    const std::vector<std::string>& preferredLocales);

/// SDL's preferred locales, most preferred first, as "language" or "language_COUNTRY".
std::vector<std::string> platformPreferredLocales();

/// "English", "Spanish"...; "Unknown" for Unknown.
std::string_view systemLanguageName(SystemLanguage language);

}  // namespace engine
