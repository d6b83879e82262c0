#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/asset_files.h"

namespace engine {

/// The assets of a folder, each read by its path. Symbolic links are followed only while
/// they stay inside the folder. Lookups by stem come from the folder's index file (see
/// kAssetIndexFileName), read once when the backend is made; the folder itself is never
/// listed. `log` must outlive this object.
class DirectoryAssetFiles final : public AssetFiles {
 public:
  DirectoryAssetFiles(std::filesystem::path root, Log& log);

  std::string describe(std::string_view file) const override;
  bool contains(std::string_view file) const override;
  std::vector<std::string> withStem(std::string_view stem) const override;
  FileText read(std::string_view file, std::size_t maxBytes) const override;

 private:
  bool isInsideRoot(std::string_view file, const std::filesystem::path& candidate) const;

  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
  Log& log_;
  std::set<std::string, std::less<>> index_;
};

}  // namespace engine
