#include "engine/core/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include "engine/core/data_folder_sync.h"
#include "engine/core/std_compat.h"

#include "engine/core/data_file.h"
#include "engine/core/file_descriptor.h"
#include "engine/core/file_text.h"
#include "engine/core/json_reader.h"

namespace engine {
namespace {

// Save writes this number and load demands it: a file with another number is set aside, not
// converted, so raising it makes existing files start over empty. The message in load spells out
// the 1 and has to change with it.
constexpr int kFormatVersion = 1;
// A few preferences take a few hundred bytes; anything near this is not a settings file.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

// Appends to the whole name instead of replacing the extension: "prefs.json" with ".tmp" gives
// "prefs.json.tmp". The result stays in the same folder, and so on the same file system, which
// rename needs.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Shared by writeDurably and load, so the leftover that load deletes is the very file an
// interrupted write leaves behind.
std::filesystem::path tempPathFor(const std::filesystem::path& file) {
  return withSuffix(file, ".tmp");
}

// Reads errno as it is now, so callers that clean up build their message first: removing the temp
// file could change it.
std::string errnoText() {
  return std::strerror(errno);
}

// Returns an error text, or nullopt once `text` is durably in `file`.
std::optional<std::string> writeDurably(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path folder =
      file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "could not create folder '" + folder.string() + "': " + ec.message();

  const std::filesystem::path temp = tempPathFor(file);
  // What stands at the temporary name and is not a regular file (a FIFO would block the
  // save) is moved aside first.
  std::string why;
  FileDescriptor out(openDataFileForWriting(temp, O_CREAT | O_TRUNC, why));
  if (out.get() < 0) return "could not create '" + temp.string() + "': " + why;
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = ::write(out.get(), rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const std::string reason = "could not write '" + temp.string() + "': " + errnoText();
      std::filesystem::remove(temp, ec);
      return reason;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(out.get()) != 0 || ::close(out.release()) != 0) {
    const std::string reason = "could not flush '" + temp.string() + "': " + errnoText();
    std::filesystem::remove(temp, ec);
    return reason;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string reason = "could not replace it with '" + temp.string() + "': " + errnoText();
    std::filesystem::remove(temp, ec);
    return reason;
  }
  persistDataFolder();
  // The rename is only durable once the folder entry is.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
    return "could not flush folder '" + folder.string() + "': " + errnoText();
  }
  return std::nullopt;
}

// Bitwise for floats, so that -0.0 replacing 0.0 is still written.
template <typename Value>
bool sameValue(const Value& a, const Value& b) {
  // Both pointers are set only when both sides hold a float. Otherwise the variants compare type
  // first, so int 1 and float 1.0 differ and a change of type is saved.
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  return a == b;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  load();
}

// True for a key of any type, so a getter may still return its default for a key reported here.
bool SettingsStore::has(std::string_view key) const {
  return values_.contains(key);
}

int SettingsStore::getInt(std::string_view key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  // No conversion between types: a key stored as float 2.0 gives def here, not 2.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : def;
}

float SettingsStore::getFloat(std::string_view key, float def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : def;
}

std::string SettingsStore::getString(std::string_view key, std::string def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : def;
}

void SettingsStore::setInt(std::string_view key, int value) {
  set(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
  // JSON has no number for NaN or infinity, so such a value could not be read back after a save.
  if (!std::isfinite(value)) {
    log_.error("settings: refused to store '" + std::string(key) +
               "': the value is not a finite number; pass a finite float");
    return;
  }
  set(key, value);
}

void SettingsStore::setString(std::string_view key, std::string value) {
  set(key, std::move(value));
}

void SettingsStore::remove(std::string_view key) {
  const auto it = values_.find(key);
  // An unknown key returns before the save, so removing it costs no disk write.
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

// The file is not deleted: it is rewritten with an empty "values" object.
void SettingsStore::clear() {
  if (values_.empty()) return;
  values_.clear();
  save();
}

// Common path of the three setters. Assignment replaces the type along with the value, so a key
// that held an int may become a string.
void SettingsStore::set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Games set the same preference every frame; an fsync per frame would stall them.
    if (sameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  save();
}

// Fills values_ in one move at the end. The early returns leave it untouched, and so empty,
// because the constructor is the caller.
void SettingsStore::load() {
  std::error_code ec;
  // Left by a crash between write and rename; the target is intact either way.
  std::filesystem::remove(tempPathFor(file_), ec);

  const FileText read = readRegularFile(file_, kMaxSettingsBytes);
  // A missing file is the normal first run and must be sorted out before the check on text, which
  // would treat it as damaged.
  if (read.missing) return;
  if (!read.text) return setAside(read.error);

  std::string parseError;
  const std::optional<Json> parsed = parseJson(*read.text, parseError);
  if (!parsed) return setAside("it " + parseError);
  const Json& root = *parsed;
  if (!root.is_object()) return setAside("the top level is not an object");
  const auto version = root.find("version");
  // The integer check is needed beside the comparison, since JSON numbers compare by value and 1.0
  // would pass as 1.
  if (version == root.end() || !version->is_number_integer() || *version != kFormatVersion) {
    return setAside("\"version\" is not 1");
  }
  const auto values = root.find("values");
  if (values == root.end() || !values->is_object()) {
    return setAside("\"values\" is missing or not an object");
  }

  // A value that does not fit its type is dropped alone: one bad key must not cost the rest.
  std::map<std::string, Value, std::less<>> loaded;
  JsonReader reader;
  for (const auto& item : values->items()) {
    // Named, not bound: lambdas cannot capture structured bindings on every compiler yet.
    const std::string& key = item.key();
    const Json& entry = item.value();
    try {
      reader.at("values", [&] {
        reader.at(key, [&] {
          // {"int": 3} passes; {} and {"int": 3, "float": 1.0} do not. This has to come before
          // begin(), which has no member to give on an empty object.
          if (!entry.is_object() || entry.size() != 1) {
            reader.fail("expected an object with one of \"int\", \"float\", \"string\", got " +
                        describeJsonType(entry));
          }
          const std::string& type = entry.begin().key();
          const Json& value = entry.begin().value();
          reader.at(type, [&] {
            if (type == "int") {
              // The value is read before emplace runs, so a read that throws adds nothing to
              // loaded.
              loaded.emplace(key, reader.readInteger<int>(value));
            } else if (type == "float") {
              loaded.emplace(key, reader.readFloat(value));
            } else if (type == "string") {
              loaded.emplace(key, reader.readString(value, kMaxSettingsBytes));
            } else {
              reader.fail("unknown type \"" + type + "\"; expected int, float or string");
            }
          });
        });
      });
    } catch (const JsonDataError& e) {
      log_.warning("settings: '" + file_.string() + "' at " + e.where() + ": " + e.what() +
                   "; that setting is dropped and the others are kept.");
    }
  }
  // Dropped entries stay in the file until the next save, which writes just what is in values_.
  values_ = std::move(loaded);
}

void SettingsStore::setAside(std::string_view reason) {
  std::error_code ec;
  std::filesystem::path aside = withSuffix(file_, ".damaged");
  // Looks for a free name so that an earlier damaged file is kept: ".damaged", then ".damaged.1",
  // ".damaged.2". If the check itself fails, exists returns false, the loop ends and rename
  // reports its own result.
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = withSuffix(file_, ".damaged." + std::to_string(n));
  }
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    log_.error("settings: '" + file_.string() + "' is damaged (" + std::string(reason) +
               ") and could not be moved to '" + aside.string() + "' (" + ec.message() +
               "); starting with empty settings, the next change overwrites it.");
    return;
  }
  log_.error("settings: '" + file_.string() + "' is damaged (" + std::string(reason) +
             "); moved it to '" + aside.string() + "' and starting with empty settings.");
}

// Builds the whole document anew; "volume" set to int 3 becomes {"version": 1, "values":
// {"volume": {"int": 3}}}. The type name lets load tell int 1 from float 1.0.
void SettingsStore::save() {
  Json values = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      values[key] = {{"int", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      // Widening to double is exact and the writer emits the shortest digits that read back
      // as the same double, so the float survives the round trip bit for bit.
      values[key] = {{"float", static_cast<double>(*f)}};
    } else {
      values[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  const Json root = {{"version", kFormatVersion}, {"values", std::move(values)}};
  // Replace invalid UTF-8 instead of throwing: a bad string must not lose every other value.
  const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
  // The map is not rolled back, so the next change that saves also writes what failed to be
  // written now.
  if (const auto failure = writeDurably(file_, text)) {
    log_.error("settings: could not save '" + file_.string() + "': " + *failure +
               ". Changes are kept for this run only; make the folder writable.");
  }
}

}  // namespace engine
