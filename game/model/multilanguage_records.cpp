#include "game/model/multilanguage_records.h"

namespace game {

void readJsonRecord(const nlohmann::json& j, GroupStringsJsonArray& out, JsonRecordReader& r) {
  r.field(j, "nameID", out.nameID);
  r.field(j, "strings", out.strings);
}

void readJsonRecord(const nlohmann::json& j, LanguageStringJsonFrame& out, JsonRecordReader& r) {
  r.field(j, "language", out.language);
  r.field(j, "stringsGroups", out.stringsGroups);
}

void readJsonRecord(const nlohmann::json& j, MultilanguagesStringJsonFrame& out,
                    JsonRecordReader& r) {
  r.field(j, "name", out.name);
  r.field(j, "laguages", out.laguages);
}

void readJsonRecord(const nlohmann::json& j, GroupSoundsJsonArray& out, JsonRecordReader& r) {
  r.field(j, "nameID", out.nameID);
  r.field(j, "paths", out.paths);
}

void readJsonRecord(const nlohmann::json& j, MultilanguageSoundJsonFrame& out,
                    JsonRecordReader& r) {
  r.field(j, "name", out.name);
  r.field(j, "groupSounds", out.groupSounds);
}

}  // namespace game
