#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

/// Containers nested deeper than this are refused while parsing, before anything walks them:
/// every walk over a document (readers, dumps, comparisons) may then recurse safely.
inline constexpr int kMaxJsonDepth = 256;
/// Longest string a reader takes from data unless it asks for another bound.
inline constexpr std::size_t kMaxJsonStringLength = 1 << 16;
/// Most elements a list read from data may hold unless its reader asks for another bound.
inline constexpr std::size_t kMaxJsonListLength = 1 << 16;

/// A fault in JSON data at a JSON pointer ("/objects/2/components/0/speed"; "" is the root).
class JsonDataError : public std::runtime_error {
 public:
  JsonDataError(std::string pointer, const std::string& message)
      : std::runtime_error(message), pointer_(std::move(pointer)) {}
  const std::string& pointer() const { return pointer_; }
  /// The pointer as it reads in a message: "/" for the root.
  std::string where() const { return pointer_.empty() ? "/" : pointer_; }

 private:
  std::string pointer_;
};

/// Parses JSON text, refusing nesting deeper than maxDepth. Never throws: on failure it
/// returns nullopt and sets error to what the text does wrong, worded to follow the
/// file's name ("is not valid JSON (...)", "nests lists and objects deeper than 256
/// levels", "holds a number out of range (...)").
std::optional<Json> parseJson(std::string_view text, std::string& error,
                              int maxDepth = kMaxJsonDepth);

/// Escapes a key as one token of a JSON pointer: "~" becomes "~0" and "/" becomes "~1".
std::string escapeJsonPointerToken(std::string_view key);

/// Names a value and its type for an error: "the integer 7", "the string \"x\"", "a list".
std::string describeJsonType(const Json& j);

/// Inclusive bounds of a number read from data.
struct NumberRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool contains(double v) const { return v >= min && v <= max; }
};

/// Walks a parsed document keeping the JSON pointer of where it is, so that every fault
/// is reported at its place. Readers of every format build on it; faults throw
/// JsonDataError, which the format's loader catches once and logs with its file name.
class JsonReader {
 public:
  virtual ~JsonReader() = default;

  /// The pointer of the value being read ("" at the root).
  const std::string& pointer() const { return pointer_; }
  void push(std::string_view key);
  void push(std::size_t index) { push(std::to_string(index)); }
  void pop();
  /// Runs fn with key (or index) appended to the pointer; the key comes off again however
  /// fn ends, so a reader that catches a fault and reads on names the right place.
  template <class Key, class Fn>
  void at(const Key& key, Fn&& fn) {
    push(key);
    struct PopOnExit {
      JsonReader& reader;
      ~PopOnExit() { reader.pop(); }
    } popOnExit{*this};
    fn();
  }

  [[noreturn]] void fail(const std::string& message) const;

  void requireObject(const Json& j, std::string_view what) const;
  void requireArray(const Json& j, std::string_view what) const;
  /// Refuses keys outside `allowed`, so that a typo does not pass unnoticed.
  void onlyKeys(const Json& j, std::initializer_list<std::string_view> allowed);
  void onlyKeys(const Json& j, const std::vector<std::string_view>& allowed);

  bool readBool(const Json& j) const;
  /// A finite number within float range (and within range, when given).
  float readFloat(const Json& j, NumberRange range = {}) const;
  double readDouble(const Json& j, NumberRange range = {}) const;
  /// A whole number that fits T (and lies within range, when given).
  template <std::integral T>
  T readInteger(const Json& j, NumberRange range = {}) const {
    const std::int64_t v =
        readWholeNumber(j, static_cast<double>(std::numeric_limits<T>::min()),
                        static_cast<double>(std::numeric_limits<T>::max()), range);
    return static_cast<T>(v);
  }
  std::string readString(const Json& j, std::size_t maxLength = kMaxJsonStringLength) const;
  /// Checks that a list holds at most maxCount elements; returns its size.
  std::size_t readListSize(const Json& j, std::size_t maxCount = kMaxJsonListLength) const;

 private:
  std::int64_t readWholeNumber(const Json& j, double typeMin, double typeMax,
                               NumberRange range) const;

  std::string pointer_;
  std::vector<std::size_t> marks_;
};

}  // namespace engine
