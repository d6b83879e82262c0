#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_reader.h"

namespace engine {
class Log;
}

namespace game {

/// Reads the game's JSON records (the localized strings and sounds, GameJSON resources) on
/// the core reader, so that they share its pointer in every error, its bounds on strings and
/// lists and its refusal of deep nesting and out-of-range numbers.
class JsonRecordReader : public engine::JsonReader {
 public:
  /// The string under key; a missing key or null leaves out empty.
  void field(const engine::Json& object, const char* key, std::string& out);
  /// The list under key, each element read by readJsonRecord; a missing key or null leaves
  /// it empty.
  template <class T>
  void field(const engine::Json& object, const char* key, std::vector<T>& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    at(std::string_view(key), [&] {
      const std::size_t count = readListSize(*it);
      out.resize(count);
      for (std::size_t i = 0; i < count; ++i) at(i, [&] { element((*it)[i], out[i]); });
    });
  }
  void element(const engine::Json& j, std::string& out);
  template <class T>
  void element(const engine::Json& j, T& out) {
    requireObject(j, "a record");
    readJsonRecord(j, out, *this);
  }
};

/// Parses text into a record of type T: keys are matched by exact name, other keys are
/// ignored, missing keys leave empty values. Text that is not JSON, or a value of the wrong
/// kind, gives nullopt and one logged error naming sourceName and the JSON pointer.
template <class T>
std::optional<T> parseJsonRecord(std::string_view text, std::string_view sourceName,
                                 engine::Log& log);

void logJsonRecordError(engine::Log& log, std::string_view sourceName, std::string_view what);

template <class T>
std::optional<T> parseJsonRecord(std::string_view text, std::string_view sourceName,
                                 engine::Log& log) {
  std::string error;
  const std::optional<engine::Json> j = engine::parseJson(text, error);
  if (!j) {
    logJsonRecordError(log, sourceName, "it " + error);
    return std::nullopt;
  }
  try {
    JsonRecordReader reader;
    T out{};
    reader.element(*j, out);
    return out;
  } catch (const engine::JsonDataError& e) {
    logJsonRecordError(log, sourceName, e.where() + ": " + e.what());
    return std::nullopt;
  }
}

}  // namespace game
