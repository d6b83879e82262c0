#include "game/model/json_records.h"

#include "engine/core/log.h"

namespace game {

void JsonRecordReader::field(const nlohmann::json& object, const char* key, std::string& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  push(key);
  element(*it, out);
  pop();
}

void JsonRecordReader::element(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) fail("expected a string, got " + std::string(j.type_name()));
  out = j.get<std::string>();
}

void JsonRecordReader::push(std::string_view key) {
  marks_.push_back(pointer_.size());
  pointer_ += '/';
  // JSON pointer escapes: "~" as "~0", "/" as "~1".
  for (const char c : key) {
    if (c == '~') {
      pointer_ += "~0";
    } else if (c == '/') {
      pointer_ += "~1";
    } else {
      pointer_ += c;
    }
  }
}

void JsonRecordReader::pop() {
  pointer_.resize(marks_.back());
  marks_.pop_back();
}

void logJsonRecordError(engine::Log& log, std::string_view sourceName, std::string_view what) {
  log.error("JSON \"" + std::string(sourceName) + "\" not read: " + std::string(what));
}

}  // namespace game
