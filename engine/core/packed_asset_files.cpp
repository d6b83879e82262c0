/*
 * Serves assets out of a single pack. The constructor reads the whole table through a TableCursor
 * into a sorted map, and later lookups use that map alone; only read() goes back to the source for
 * a file's bytes. Neither the map nor the source changes after construction, so the const methods
 * need no lock.
 */
#include "engine/core/packed_asset_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic = {'K', 'S', 'T', 'P', 'A', 'C', 'K', '1'};
constexpr std::uint32_t kMaxEntries = 1u << 20;
constexpr std::uint32_t kMaxPathBytes = 4096;

// Builds the value from the last byte down, whatever the machine's byte order: 01 02 00 00 gives
// 2, then 2 * 256 + 1 = 513.
template <class T>
T littleEndian(const unsigned char* p) {
  T value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | p[i]);
  return value;
}

/// Sequential reads through the table, remembering where they stand.
struct TableCursor {
  const PackSource& source;
  std::uint64_t at;
  std::uint64_t fileSize;
  template <class T>
  bool take(T& value) {
    std::array<unsigned char, sizeof(T)> raw{};
    // The position moves only after a successful read, so a failed take leaves the cursor where it
    // was.
    if (at + raw.size() > fileSize || !source.readAt(at, raw.data(), raw.size())) return false;
    at += raw.size();
    value = littleEndian<T>(raw.data());
    return true;
  }
  // Allocates before checking the bounds, so the caller must limit size first.
  bool take(std::string& text, std::size_t size) {
    text.resize(size);
    if (at + size > fileSize || !source.readAt(at, text.data(), size)) return false;
    at += size;
    return true;
  }
};

}  // namespace

bool looksLikeAssetPack(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::array<char, kMagic.size()> head{};
  // A file shorter than the magic gives a short count and so does not match.
  const bool match =
      ::pread(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
      head == kMagic;
  ::close(fd);
  return match;
}

PackedAssetFiles::PackedAssetFiles(const std::filesystem::path& pack, Log& log)
    : PackedAssetFiles(openPackFile(pack, log), log) {}

// name_ is built from source_, so source_ must stay declared before it in the class.
PackedAssetFiles::PackedAssetFiles(std::unique_ptr<PackSource> source, Log& log)
    : source_(std::move(source)), name_(source_ ? source_->describe() : "?"), log_(log) {
  // readTable fills entries_ as it goes, so a failure halfway leaves some behind. Clearing them
  // keeps read() from finding an entry and using the null source_.
  if (source_ && !readTable()) {
    source_.reset();
    entries_.clear();
  }
}

bool PackedAssetFiles::readTable() {
  const auto damaged = [&](const std::string& why) {
    log_.error("assets: the pack '" + name_ + "' is damaged: " + why +
               "; remake it with tools/assets/pack_assets.py. The game runs without its assets");
    return false;
  };
  const std::optional<std::uint64_t> size = source_->size();
  if (!size) return damaged("its size cannot be read");
  TableCursor cursor{*source_, 0, *size};
  std::string magic;
  if (!cursor.take(magic, kMagic.size()) ||
      !std::equal(magic.begin(), magic.end(), kMagic.begin())) {
    return damaged("it does not begin with \"KSTPACK1\"");
  }
  std::uint32_t count = 0;
  if (!cursor.take(count)) return damaged("the table is cut short");
  if (count > kMaxEntries) return damaged("it claims " + std::to_string(count) + " files");
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    std::string path;
    Entry entry;
    // The order follows the layout on disk, and the length is checked before the path is taken so
    // that at most kMaxPathBytes are allocated.
    if (!cursor.take(length) || length > kMaxPathBytes || !cursor.take(path, length) ||
        !cursor.take(entry.offset) || !cursor.take(entry.size)) {
      return damaged("entry " + std::to_string(i) + " of the table is cut short");
    }
    if (const char* why = invalidAssetPathReason(path)) {
      return damaged("entry " + std::to_string(i) + " names a path that " + why);
    }
    // Testing the offset first keeps the subtraction from wrapping, and offset + size, which could
    // overflow, is never formed. In a 100-byte pack, offset 90 with size 20 fails because 20 > 10.
    if (entry.offset > cursor.fileSize || entry.size > cursor.fileSize - entry.offset) {
      return damaged("\"" + path + "\" lies past the end of the pack");
    }
    // emplace refuses a key already present. The path may have been moved from by then, so the
    // message gives the index instead.
    if (!entries_.emplace(std::move(path), entry).second) {
      return damaged("entry " + std::to_string(i) + " repeats a path");
    }
  }
  return true;
}

std::string PackedAssetFiles::describe(std::string_view file) const {
  return name_ + ":" + std::string(file);
}

bool PackedAssetFiles::contains(std::string_view file) const {
  return entries_.find(file) != entries_.end();
}

std::vector<std::string> PackedAssetFiles::withStem(std::string_view stem) const {
  std::vector<std::string> found;
  const std::string prefix = std::string(stem) + ".";
  // Keys sharing a prefix sit together in the sorted map, so the walk starts at the first and
  // stops at the first that differs.
  for (auto it = entries_.lower_bound(prefix);
       it != entries_.end() && it->first.starts_with(prefix); ++it) {
    // The prefix only narrows the search; the stem must also match exactly.
    if (stemOfStoredPath(it->first) == stem) found.push_back(it->first);
  }
  return found;
}

FileText PackedAssetFiles::read(std::string_view file, std::size_t maxBytes) const {
  FileText out;
  const auto it = entries_.find(file);
  if (it == entries_.end()) {
    out.missing = true;
    out.error = "it is not in the pack";
    return out;
  }
  const Entry& entry = it->second;
  // Checked before allocating, and since maxBytes is a size_t, the cast below cannot lose bits.
  if (entry.size > maxBytes) {
    out.error = "it is " + std::to_string(entry.size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed";
    return out;
  }
  std::string bytes(static_cast<std::size_t>(entry.size), '\0');
  if (!source_->readAt(entry.offset, bytes.data(), bytes.size())) {
    out.error = "the pack could not be read there (it changed or shrank since it was opened)";
    return out;
  }
  out.text = std::move(bytes);
  return out;
}

}  // namespace engine
