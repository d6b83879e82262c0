#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.h"

namespace engine {

/// App settings from a flat JSON object of strings, numbers and bools, with overrides (from
/// the command line) that win over every file value whatever the order they were given in.
/// `log` must outlive the config. Not thread-safe; read it on one thread or after setup.
class AppConfig {
 public:
  explicit AppConfig(Log& log) : log_(&log) {}

  /// Faults are logged under `sourceName`; the keys that could be read are kept.
  static AppConfig fromJsonText(std::string_view text, Log& log, std::string_view sourceName);
  /// Adds the file's values, replacing earlier file values of the same keys. False, with an
  /// error logged, when the file cannot be read or is not a JSON object.
  bool loadFile(const std::filesystem::path& file);
  bool loadJsonText(std::string_view text, std::string_view sourceName);

  /// Overrides `key`; a number or bool is read from the text when asked for.
  void set(std::string_view key, std::string value);
  /// Applies "key=value" (the value may be empty or hold '='); false, with a warning, when
  /// there is no '=' or the key is empty.
  bool applyOverride(std::string_view assignment);

  bool has(std::string_view key) const;
  /// Numbers and bools read as their JSON text.
  std::optional<std::string> getString(std::string_view key) const;
  std::string getString(std::string_view key, std::string def) const;
  /// A value that is not a number logs a warning and gives the default.
  double getNumber(std::string_view key, double def) const;
  /// A value that is not a whole number within int range logs a warning and gives the default.
  int getInt(std::string_view key, int def) const;
  /// Accepts true/false, and from text also 1/0, yes/no, on/off; else warns, gives the default.
  bool getBool(std::string_view key, bool def) const;

 private:
  struct Entry {
    std::variant<std::string, double, bool> value;
    std::string source;
  };

  const Entry* find(std::string_view key) const;
  void warnBadValue(std::string_view key, const Entry& entry, std::string_view wanted) const;

  Log* log_;
  std::map<std::string, Entry, std::less<>> fileValues_;
  std::map<std::string, Entry, std::less<>> overrides_;
};

}  // namespace engine
