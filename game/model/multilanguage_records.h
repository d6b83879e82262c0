#pragma once

#include <string>
#include <vector>

#include "game/model/json_records.h"

namespace game {

/// The records of the localized strings and sounds files; the JSON keys are the field names
/// ("laguages" is spelt so in the files).
struct GroupStringsJsonArray {
  std::string nameID;
  std::vector<std::string> strings;
};
struct LanguageStringJsonFrame {
  std::string language;
  std::vector<GroupStringsJsonArray> stringsGroups;
};
struct MultilanguagesStringJsonFrame {
  std::string name;
  std::vector<LanguageStringJsonFrame> laguages;
};
struct GroupSoundsJsonArray {
  std::string nameID;
  std::vector<std::string> paths;
};
struct MultilanguageSoundJsonFrame {
  std::string name;
  std::vector<GroupSoundsJsonArray> groupSounds;
};
/// The wrapper GameJSON reads: a version, a name and elements of a record type T.
template <class T>
struct GeneralJsonFrame {
  std::string version;
  std::string name;
  std::vector<T> elements;
};

void readJsonRecord(const engine::Json& j, GroupStringsJsonArray& out, JsonRecordReader& r);
void readJsonRecord(const engine::Json& j, LanguageStringJsonFrame& out, JsonRecordReader& r);
void readJsonRecord(const engine::Json& j, MultilanguagesStringJsonFrame& out, JsonRecordReader& r);
void readJsonRecord(const engine::Json& j, GroupSoundsJsonArray& out, JsonRecordReader& r);
void readJsonRecord(const engine::Json& j, MultilanguageSoundJsonFrame& out, JsonRecordReader& r);
template <class T>
void readJsonRecord(const engine::Json& j, GeneralJsonFrame<T>& out, JsonRecordReader& r) {
  r.field(j, "version", out.version);
  r.field(j, "name", out.name);
  r.field(j, "elements", out.elements);
}

}  // namespace game
