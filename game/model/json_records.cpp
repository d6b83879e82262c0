/*
 * Supplies the reader's string case, which parseJsonRecord reaches through the readJsonRecord
 * overloads, and the one wording for its errors.
 */
#include "game/model/json_records.h"

#include "engine/core/log.h"

namespace game {

void JsonRecordReader::field(const engine::Json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  // Returns before out is touched: the result is empty because parseJsonRecord starts from T{}.
  if (it == object.end() || it->is_null()) return;
  at(std::string_view(key), [&] { element(*it, out); });
}

void JsonRecordReader::element(const engine::Json& j, std::string& out) {
  out = readString(j);
}

void logJsonRecordError(engine::Log& log, std::string_view sourceName, std::string_view what) {
  log.error("JSON \"" + std::string(sourceName) + "\" not read: " + std::string(what));
}

}  // namespace game
