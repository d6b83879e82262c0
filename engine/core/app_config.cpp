/*
 * Stores settings in two layers, values from JSON files and overrides, and converts them to the
 * wanted type only when they are read. Every lookup goes through find, where an override hides the
 * file value of the same key. Each entry remembers its source, so a value of the wrong type can be
 * reported with its origin when a getter falls back to the default. A missing key gives the
 * default without a warning.
 */
#include "engine/core/app_config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/file_text.h"
#include "engine/core/json_reader.h"
#include "engine/core/std_compat.h"

namespace engine {
namespace {

constexpr std::string_view kCommandLine = "the command line";
constexpr std::size_t kMaxConfigBytes = 1u << 20;

// Narrows the view without copying, so the result points into the caller's text.
std::string_view trim(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Succeeds only when the whole trimmed text is one finite number: " 12 " gives 12, while "12px",
// "" and infinities give nothing. A leading plus is removed before parsing, so "+5" reads as 5.
std::optional<double> parseNumber(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = engine::fromChars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Case and outer spaces do not matter: " Yes " is true. Any other word gives nothing rather than
// false, so getBool can warn about it.
std::optional<bool> parseBool(std::string_view text) {
  std::string lower(trim(text));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
  return std::nullopt;
}

// Whole numbers read back as they were written ("10", not "10.0").
std::string numberText(double value) {
  // The limit is 2^53, below which a double holds every whole number exactly; it also keeps the
  // cast to long long in range. Fractions, larger values and infinities go through the JSON
  // writer.
  if (std::trunc(value) == value && std::abs(value) < 9007199254740992.0) {
    return std::to_string(static_cast<long long>(value));
  }
  return Json(value).dump();
}

}  // namespace

// Returns a config even when the text cannot be parsed; it then holds no settings and every getter
// gives its default.
AppConfig AppConfig::fromJsonText(std::string_view text, Log& log, std::string_view sourceName) {
  AppConfig config(log);
  config.loadJsonText(text, sourceName);
  return config;
}

bool AppConfig::loadFile(const std::filesystem::path& file) {
  const FileText read = readRegularFile(file, kMaxConfigBytes);
  if (!read.text) {
    log_->error("config: could not read '" + file.string() + "': " + read.error +
                "; check that the file exists in the assets and is readable.");
    return false;
  }
  return loadJsonText(*read.text, file.string());
}

// Merges into what is already loaded: a key seen again is replaced, other keys stay. Text that
// does not parse or is not an object changes nothing and returns false. A bad single setting is
// only logged and skipped, so {"volume": 0.5, "audio": {}} stores volume and still returns true.
bool AppConfig::loadJsonText(std::string_view text, std::string_view sourceName) {
  const std::string source(sourceName);
  std::string error;
  const std::optional<Json> parsed = parseJson(text, error);
  if (!parsed) {
    log_->error("config: '" + source + "' " + error);
    return false;
  }
  const Json& root = *parsed;
  if (!root.is_object()) {
    log_->error("config: '" + source + "' must hold a JSON object of settings, not " +
                root.type_name());
    return false;
  }
  for (const auto& [key, value] : root.items()) {
    // Tested ahead of the plain string case so that an overlong string is never stored; a value
    // the key had from an earlier load stays.
    if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxJsonStringLength) {
      log_->error("config: '" + source + "' at /" + escapeJsonPointerToken(key) + ": " +
                  describeJsonType(value) + " is longer than the " +
                  std::to_string(kMaxJsonStringLength) +
                  " bytes a setting may hold. The key "
                  "is ignored.");
    } else if (value.is_string()) {
      fileValues_[key] = {value.get<std::string>(), source};
    } else if (value.is_boolean()) {
      fileValues_[key] = {value.get<bool>(), source};
    } else if (value.is_number()) {
      // Integers and fractions both become double, which is why getInt has to check for whole
      // numbers itself.
      fileValues_[key] = {value.get<double>(), source};
    } else {
      log_->error("config: '" + source + "' at /" + escapeJsonPointerToken(key) + ": key \"" + key +
                  "\" holds " + describeJsonType(value) +
                  "; a setting must be a string, number or bool. The key is ignored.");
    }
  }
  return true;
}

// Overrides are kept as text, whatever they look like, and parsed by the getter that reads them.
// They live apart from file values, so loading a file later does not undo them.
void AppConfig::set(std::string_view key, std::string value) {
  overrides_[std::string(key)] = {std::move(value), std::string(kCommandLine)};
}

bool AppConfig::applyOverride(std::string_view assignment) {
  // Only the first equals sign splits: "title=a=b" sets title to "a=b", and "title=" sets it to an
  // empty string. "=x" has no key and is refused.
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    log_->warning("config: ignored override \"" + std::string(assignment) +
                  "\"; write it as key=value.");
    return false;
  }
  set(assignment.substr(0, equals), std::string(assignment.substr(equals + 1)));
  return true;
}

// Looks at the override alone when there is one. If its text does not parse, the getter returns
// the default, not the file's value for that key.
const AppConfig::Entry* AppConfig::find(std::string_view key) const {
  if (const auto it = overrides_.find(key); it != overrides_.end()) return &it->second;
  if (const auto it = fileValues_.find(key); it != fileValues_.end()) return &it->second;
  return nullptr;
}

bool AppConfig::has(std::string_view key) const {
  return find(key) != nullptr;
}

// Prints the value through getString, which converts all stored types and never warns itself, so
// this cannot recurse.
void AppConfig::warnBadValue(std::string_view key, const Entry& entry,
                             std::string_view wanted) const {
  log_->warning("config: \"" + std::string(key) + "\" from " + entry.source + " is \"" +
                getString(key).value_or("") + "\", not " + std::string(wanted) +
                "; using the default.");
}

std::optional<std::string> AppConfig::getString(std::string_view key) const {
  const Entry* entry = find(key);
  if (!entry) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&entry->value)) return *text;
  if (const auto* number = std::get_if<double>(&entry->value)) return numberText(*number);
  // Strings and numbers have been handled above, so only bool is left and std::get cannot throw.
  return std::get<bool>(entry->value) ? "true" : "false";
}

std::string AppConfig::getString(std::string_view key, std::string def) const {
  return getString(key).value_or(std::move(def));
}

// Accepts a stored number or text that parses as one, so an override "1.5" works like 1.5 in a
// file. A bool is not turned into 0 or 1; it warns and gives def.
double AppConfig::getNumber(std::string_view key, double def) const {
  const Entry* entry = find(key);
  if (!entry) return def;
  if (const auto* number = std::get_if<double>(&entry->value)) return *number;
  if (const auto* text = std::get_if<std::string>(&entry->value)) {
    if (const std::optional<double> parsed = parseNumber(*text)) return *parsed;
  }
  warnBadValue(key, *entry, "a number");
  return def;
}

int AppConfig::getInt(std::string_view key, int def) const {
  const Entry* entry = find(key);
  if (!entry) return def;
  std::optional<double> number;
  if (const auto* n = std::get_if<double>(&entry->value)) number = *n;
  if (const auto* text = std::get_if<std::string>(&entry->value)) number = parseNumber(*text);
  // The range is tested before the cast, because converting a double that does not fit an int is
  // undefined. 3.0 and "3" give 3; 3.5, 3000000000 and true warn and give def.
  if (number && std::trunc(*number) == *number && *number >= std::numeric_limits<int>::min() &&
      *number <= std::numeric_limits<int>::max()) {
    return static_cast<int>(*number);
  }
  warnBadValue(key, *entry, "a whole number");
  return def;
}

// Text may be any word parseBool knows, so an override "1" is true. A JSON number 1 is stored as a
// double and is not accepted; it warns and gives def.
bool AppConfig::getBool(std::string_view key, bool def) const {
  const Entry* entry = find(key);
  if (!entry) return def;
  if (const auto* flag = std::get_if<bool>(&entry->value)) return *flag;
  if (const auto* text = std::get_if<std::string>(&entry->value)) {
    if (const std::optional<bool> parsed = parseBool(*text)) return *parsed;
  }
  warnBadValue(key, *entry, "true or false");
  return def;
}

}  // namespace engine
