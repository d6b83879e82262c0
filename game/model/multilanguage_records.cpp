/*
 * Maps JSON objects to records, one overload per record type. A list of records leads back here,
 * since the reader calls the matching overload for each element: a strings file goes from
 * MultilanguagesStringJsonFrame to its languages and on to their groups.
 */
#include "game/model/multilanguage_records.h"

namespace game {

void readJsonRecord(const engine::Json& j, GroupStringsJsonArray& out, JsonRecordReader& r) {
  r.field(j, "nameID", out.nameID);
  r.field(j, "strings", out.strings);
}

void readJsonRecord(const engine::Json& j, LanguageStringJsonFrame& out, JsonRecordReader& r) {
  r.field(j, "language", out.language);
  r.field(j, "stringsGroups", out.stringsGroups);
}

void readJsonRecord(const engine::Json& j, MultilanguagesStringJsonFrame& out,
                    JsonRecordReader& r) {
  r.field(j, "name", out.name);
  // The key must match the file's spelling; a differing one would read as missing and leave the
  // list empty without an error.
  r.field(j, "laguages", out.laguages);
}

void readJsonRecord(const engine::Json& j, GroupSoundsJsonArray& out, JsonRecordReader& r) {
  r.field(j, "nameID", out.nameID);
  r.field(j, "paths", out.paths);
}

void readJsonRecord(const engine::Json& j, MultilanguageSoundJsonFrame& out, JsonRecordReader& r) {
  r.field(j, "name", out.name);
  r.field(j, "groupSounds", out.groupSounds);
}

}  // namespace game
