#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/asset_files.h"

namespace engine {

/// The assets of one pack file, made by tools/assets/pack_assets.py. Little-endian:
///   "KSTPACK1", u32 entry count, then per entry u32 path length, the path (UTF-8,
///   relative, forward slashes), u64 offset and u64 size from the start of the file;
///   then the files' bytes.
/// The table is read and checked once (every path a valid relative path, each file within
/// the pack, no path twice); a damaged pack is logged and holds nothing, so the game runs
/// on with missing assets. Reads are positioned reads, safe from any thread. `log` must
/// outlive this object.
class PackedAssetFiles final : public AssetFiles {
 public:
  PackedAssetFiles(std::filesystem::path pack, Log& log);
  ~PackedAssetFiles() override;
  PackedAssetFiles(const PackedAssetFiles&) = delete;
  PackedAssetFiles& operator=(const PackedAssetFiles&) = delete;

  /// False when the pack could not be opened or its table is damaged (logged).
  bool ok() const { return fd_ >= 0; }
  std::size_t size() const { return entries_.size(); }

  std::string describe(std::string_view file) const override;
  bool contains(std::string_view file) const override;
  std::vector<std::string> withStem(std::string_view stem) const override;
  FileText read(std::string_view file, std::size_t maxBytes) const override;

 private:
  struct Entry {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
  };
  bool readTable();

  std::filesystem::path pack_;
  Log& log_;
  int fd_ = -1;
  std::map<std::string, Entry, std::less<>> entries_;
};

/// True when the file at `path` begins as a pack file does.
bool looksLikeAssetPack(const std::filesystem::path& path);

}  // namespace engine
