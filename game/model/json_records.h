#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Log;
}

namespace game {

/// A JSON value that does not fit the record it is read into, with its JSON pointer.
class JsonRecordError : public std::runtime_error {
 public:
  JsonRecordError(const std::string& pointer, const std::string& what)
      : std::runtime_error((pointer.empty() ? "/" : pointer) + ": " + what) {}
};

/// Where a record reader is in the document, for errors.
class JsonRecordReader {
 public:
  /// The string under key; a missing key or null leaves out empty.
  void field(const nlohmann::json& object, const char* key, std::string& out);
  /// The array under key, each element read by readJsonRecord; a missing key leaves it empty.
  template <class T>
  void field(const nlohmann::json& object, const char* key, std::vector<T>& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    push(key);
    if (!it->is_array()) fail("expected an array, got " + std::string(it->type_name()));
    out.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      push(std::to_string(i));
      element((*it)[i], out[i]);
      pop();
    }
    pop();
  }
  void element(const nlohmann::json& j, std::string& out);
  template <class T>
  void element(const nlohmann::json& j, T& out) {
    if (!j.is_object()) fail("expected an object, got " + std::string(j.type_name()));
    readJsonRecord(j, out, *this);
  }

  [[noreturn]] void fail(const std::string& what) const { throw JsonRecordError(pointer_, what); }
  void push(std::string_view key);
  void pop();

 private:
  std::string pointer_;
  std::vector<std::size_t> marks_;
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
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    logJsonRecordError(log, sourceName, "it is not JSON");
    return std::nullopt;
  }
  try {
    JsonRecordReader reader;
    T out{};
    reader.element(j, out);
    return out;
  } catch (const JsonRecordError& e) {
    logJsonRecordError(log, sourceName, e.what());
    return std::nullopt;
  }
}

}  // namespace game
