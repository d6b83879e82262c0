/*
 * Parses JSON text into a document and checks values as they are read out of it. parseJson turns
 * parse errors into an error text, while the JsonReader methods throw through fail, which attaches
 * the current pointer. Callers move that pointer with push and pop as they descend, so it must
 * already stand at the value being read when a check runs. The helpers at the top word the
 * expected bounds and the offending value for those messages.
 */
#include "engine/core/json_reader.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Thrown from the parser's callback to stop at the first container past the limit.
struct TooDeep {
  int depth;
};

// Whole numbers below 1e15 print without a fraction, 100 rather than the 100.0 that dump gives;
// the bound also keeps the cast to long long within its range.
std::string boundNumberText(double v) {
  if (std::isinf(v)) return v < 0 ? "-infinity" : "infinity";
  if (std::trunc(v) == v && std::abs(v) < 1e15) {
    return std::to_string(static_cast<long long>(v));
  }
  return Json(v).dump();
}

// The result starts with a space, or is empty when neither side is bounded, so callers append it
// straight after "expected a number": bounds 0 and 100 give "expected a number from 0 to 100".
std::string rangeText(double min, double max) {
  const bool hasMin = std::isfinite(min);
  const bool hasMax = std::isfinite(max);
  if (hasMin && hasMax) return " from " + boundNumberText(min) + " to " + boundNumberText(max);
  if (hasMin) return " of at least " + boundNumberText(min);
  if (hasMax) return " of at most " + boundNumberText(max);
  return "";
}

}  // namespace

// On success error keeps whatever it held before, so test the returned optional rather than the
// string.
std::optional<Json> parseJson(std::string_view text, std::string& error, int maxDepth) {
  try {
    Json parsed = Json::parse(text, [maxDepth](int depth, Json::parse_event_t event, Json&) {
      // The depth counts containers already open, so the root arrives as 0. With maxDepth 2, [[1]]
      // passes at depths 0 and 1, while the third bracket of [[[1]]] arrives at 2 and is refused.
      if ((event == Json::parse_event_t::object_start ||
           event == Json::parse_event_t::array_start) &&
          depth >= maxDepth) {
        // Returning false here would merely discard this container and let the parser carry on
        // through the nesting; throwing ends the parse.
        throw TooDeep{depth};
      }
      return true;
    });
    return parsed;
  } catch (const TooDeep&) {
    error = "nests lists and objects deeper than " + std::to_string(maxDepth) + " levels";
  } catch (const Json::out_of_range& e) {
    // 406: a number past the range of a double ("1e400").
    error = std::string("holds a number out of range (") + e.what() + ")";
  } catch (const Json::exception& e) {
    // out_of_range derives from exception, so its handler has to stay ahead of this one, or number
    // faults would be reported as invalid JSON.
    error = std::string("is not valid JSON (") + e.what() + ")";
  }
  return std::nullopt;
}

// A single pass over the input keeps the "~" that an escape adds from being escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string escapeJsonPointerToken(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char ch : key) {
    if (ch == '~') {
      out += "~0";
    } else if (ch == '/') {
      out += "~1";
    } else {
      out += ch;
    }
  }
  return out;
}

std::string describeJsonType(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return j.get<bool>() ? "the bool true" : "the bool false";
    case Json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      // Long strings are cut so that one bad value cannot flood the log.
      if (s.size() > 40) return "a string of " + std::to_string(s.size()) + " bytes";
      // With the replace handler, invalid UTF-8 is substituted; the default handler would throw
      // from dump and hide the fault being described.
      return "the string " + j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "the integer " + j.dump();
    case Json::value_t::number_float:
      return "the number " + j.dump();
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unexpected value";
  }
}

// Remembers the length before the token is added, so pop can cut back to it: from "/objects" (8)
// to "/objects/2" and back to 8. Each pop needs a matching push, since marks_ must not be empty
// there.
void JsonReader::push(std::string_view key) {
  marks_.push_back(pointer_.size());
  pointer_ += '/';
  pointer_ += escapeJsonPointerToken(key);
}

void JsonReader::pop() {
  pointer_.resize(marks_.back());
  marks_.pop_back();
}

void JsonReader::fail(const std::string& message) const {
  throw JsonDataError(pointer_, message);
}

void JsonReader::requireObject(const Json& j, std::string_view what) const {
  if (!j.is_object()) {
    fail("expected " + std::string(what) + " (an object), got " + describeJsonType(j));
  }
}

void JsonReader::requireArray(const Json& j, std::string_view what) const {
  if (!j.is_array()) {
    fail("expected " + std::string(what) + " (a list), got " + describeJsonType(j));
  }
}

void JsonReader::onlyKeys(const Json& j, std::initializer_list<std::string_view> allowed) {
  onlyKeys(j, std::vector<std::string_view>(allowed));
}

void JsonReader::onlyKeys(const Json& j, const std::vector<std::string_view>& allowed) {
  // A value that is not an object passes unchecked, so its type has to be tested separately, for
  // example with requireObject.
  if (!j.is_object()) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    std::string known;
    for (std::string_view k : allowed) known += (known.empty() ? "" : ", ") + std::string(k);
    push(it.key());
    fail("unknown key \"" + it.key() + "\"; expected one of: " + known);
  }
}

bool JsonReader::readBool(const Json& j) const {
  if (!j.is_boolean()) fail("expected a bool, got " + describeJsonType(j));
  return j.get<bool>();
}

double JsonReader::readDouble(const Json& j, NumberRange range) const {
  if (!j.is_number()) fail("expected a number, got " + describeJsonType(j));
  const double v = j.get<double>();
  // The default range reaches to infinity on both sides and so contains it; this test is what
  // refuses non-finite values.
  if (!std::isfinite(v)) fail("expected a finite number, got " + describeJsonType(j));
  if (!range.contains(v)) {
    fail("expected a number" + rangeText(range.min, range.max) + ", got " + describeJsonType(j));
  }
  return v;
}

float JsonReader::readFloat(const Json& j, NumberRange range) const {
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // Read without the range, so a value such as 1e39 is reported as too large for a float first.
  // Both checks work on the double, before the cast can round it.
  const double v = readDouble(j);
  if (std::abs(v) > kFloatMax) {
    fail("expected a number within float range (about 3.4e38), got " + describeJsonType(j));
  }
  if (!range.contains(v)) {
    fail("expected a number" + rangeText(range.min, range.max) + ", got " + describeJsonType(j));
  }
  return static_cast<float>(v);
}

std::int64_t JsonReader::readWholeNumber(const Json& j, double typeMin, double typeMax,
                                         NumberRange range) const {
  // Goes by how the number is stored: 7 passes, but 7.0 is a floating-point value and is refused.
  if (!j.is_number_integer()) fail("expected a whole number, got " + describeJsonType(j));
  // The tighter bound wins on each side: an int with range 0 to 100 gets min 0 and max 100, so 101
  // is refused with "from 0 to 100" in the message.
  const double min = std::max(typeMin, range.min);
  const double max = std::min(typeMax, range.max);
  const auto refuse = [&] {
    fail("expected a whole number" + rangeText(min, max) + ", got " + describeJsonType(j));
  };
  std::int64_t v = 0;
  // The parser stores non-negative integers as unsigned, so 7 comes through here and -7 through
  // the other branch. Values above the int64 maximum must be refused before the cast, which could
  // not represent them.
  if (j.is_number_unsigned()) {
    const std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) refuse();
    v = static_cast<std::int64_t>(u);
  } else {
    v = j.get<std::int64_t>();
  }
  // Every bound used here is a whole number that a double holds exactly.
  if (static_cast<double>(v) < min || static_cast<double>(v) > max) refuse();
  return v;
}

std::string JsonReader::readString(const Json& j, std::size_t maxLength) const {
  if (!j.is_string()) fail("expected a string, got " + describeJsonType(j));
  const auto& s = j.get_ref<const std::string&>();
  // Counts bytes, not characters, and runs on a reference, so an overlong string is refused before
  // it is copied.
  if (s.size() > maxLength) {
    fail("expected a string of at most " + std::to_string(maxLength) + " bytes, got one of " +
         std::to_string(s.size()));
  }
  return s;
}

// Checking the count before returning it lets callers size storage from the result, as the vector
// codec does. Null is refused, not taken as an empty list.
std::size_t JsonReader::readListSize(const Json& j, std::size_t maxCount) const {
  if (!j.is_array()) fail("expected a list, got " + describeJsonType(j));
  if (j.size() > maxCount) {
    fail("expected a list of at most " + std::to_string(maxCount) + " elements, got " +
         std::to_string(j.size()));
  }
  return j.size();
}

}  // namespace engine
