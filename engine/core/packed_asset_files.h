#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/asset_files.h"
#include "engine/core/pack_source.h"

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
  /// The pack file at `pack`.
  PackedAssetFiles(const std::filesystem::path& pack, Log& log);
  /// A pack from any source (an asset of the Android package, say); null is a pack that
  /// could not be opened, already logged.
  PackedAssetFiles(std::unique_ptr<PackSource> source, Log& log);

  /// False when the pack could not be opened or its table is damaged (logged).
  bool ok() const { return source_ != nullptr; }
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

  std::unique_ptr<PackSource> source_;
  std::string name_;
  Log& log_;
  std::map<std::string, Entry, std::less<>> entries_;
};

/// True when the file at `path` begins as a pack file does.
bool looksLikeAssetPack(const std::filesystem::path& path);

}  // namespace engine
