#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/log.h"

namespace engine {

/// Persisted preferences: each key holds one int, float or string. Every change is written
/// through at once and atomically (temp file, fsync, rename), so a crash leaves either the old
/// or the new file. Main thread only; `log` must outlive the store.
class SettingsStore {
 public:
  /// Loads `file`; a damaged file is moved aside to "<file>.damaged[.N]" and the store starts
  /// empty. A missing file is an empty store.
  SettingsStore(std::filesystem::path file, Log& log);

  bool has(std::string_view key) const;
  /// The default is returned when the key is missing or holds another type.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, std::string def = "") const;

  /// A failed write logs an error and keeps the value in memory for this run.
  void setInt(std::string_view key, int value);
  /// A value that is not finite is refused with a logged error; the old value stays.
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);
  void remove(std::string_view key);
  void clear();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void set(std::string_view key, Value value);
  void load();
  void setAside(std::string_view reason);
  void save();

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
