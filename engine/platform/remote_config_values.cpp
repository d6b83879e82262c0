/*
 * Checks a server's answer from the outside in: that it parses, that it is an object, how many
 * keys it has, then each key and value. The first failure sets why and ends the read, so a caller
 * gets the whole map or nothing.
 */
#include "engine/platform/remote_config_values.h"

#include "engine/core/json_reader.h"

namespace engine {

std::optional<RemoteConfigValues> parseRemoteConfigValues(std::string_view body, std::string& why) {
  std::string error;
  const std::optional<Json> j = parseJson(body, error);
  if (!j) {
    // The parser quotes what it last read, which for a long broken string is all of it: a
    // log line stays readable.
    constexpr std::size_t kMaxErrorChars = 300;
    if (error.size() > kMaxErrorChars) {
      error.resize(kMaxErrorChars);
      error += "...";
    }
    why = "the answer is not a JSON object: it " + error;
    return std::nullopt;
  }
  if (!j->is_object()) {
    why = "the answer is not a JSON object but " + describeJsonType(*j);
    return std::nullopt;
  }
  if (j->size() > kMaxRemoteConfigKeys) {
    why = "the answer holds " + std::to_string(j->size()) + " keys, more than the " +
          std::to_string(kMaxRemoteConfigKeys) + " allowed";
    return std::nullopt;
  }
  JsonReader reader;
  RemoteConfigValues values;
  for (auto it = j->begin(); it != j->end(); ++it) {
    // Tested before the key joins the reader's path; the message gives only its size, so an
    // overlong key is not copied into it.
    if (it.key().size() > kMaxRemoteConfigKeyBytes) {
      why = "a key of " + std::to_string(it.key().size()) + " bytes is longer than the " +
            std::to_string(kMaxRemoteConfigKeyBytes) + " allowed";
      return std::nullopt;
    }
    reader.push(it.key());
    if (!it->is_string()) {
      why = "the value at " + reader.pointer() + " is not a string (" + describeJsonType(*it) + ")";
      return std::nullopt;
    }
    // Turns the reader's exception into the same nullopt and reason as the other refusals.
    try {
      values.emplace(it.key(), reader.readString(*it, kMaxRemoteConfigValueBytes));
    } catch (const JsonDataError& e) {
      why = "the value at " + e.where() + " is refused: " + e.what();
      return std::nullopt;
    }
    // Matches the push above, so the next pointer names only its own key. The early returns can
    // skip it because the reader ends with them.
    reader.pop();
  }
  return values;
}

}  // namespace engine
