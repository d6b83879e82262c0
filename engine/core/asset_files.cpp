/*
 * Chooses the backend for the asset root and checks stored paths by their text alone, without
 * touching the disk. A root that is missing or cannot be examined is opened as a folder.
 */
#include "engine/core/asset_files.h"

#include <algorithm>

#include "engine/core/directory_asset_files.h"
#include "engine/core/packed_asset_files.h"

namespace engine {

std::unique_ptr<AssetFiles> openAssetFiles(const std::filesystem::path& root, Log& log) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(root, ec) && looksLikeAssetPack(root)) {
    return std::make_unique<PackedAssetFiles>(root, log);
  }
  return std::make_unique<DirectoryAssetFiles>(root, log);
}

const char* invalidAssetPathReason(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.find('\0') != std::string_view::npos) return "it contains a NUL character";
  if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
  if (path.front() == '/') return "it is absolute";
  // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b" passes.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return "it contains a \"..\" segment";
    start = end + 1;
  }
  return nullptr;
}

std::string_view stemOfStoredPath(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::size_t dot = file.rfind('.');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  // A leading dot starts a hidden name, not an extension.
  if (dot == std::string_view::npos || dot <= nameStart) return {};
  return file.substr(0, dot);
}

}  // namespace engine
