/*
 * Serves assets from a folder on disk and finds them by stem in an index that the constructor
 * loads. contains() and read() join the given name to the root, then compare the resolved path
 * with the resolved root, so a symbolic link that leads out is refused and logged. The index does
 * not change after construction: a file added later can be read by its full name but is not found
 * by stem.
 */
#include "engine/core/directory_asset_files.h"

#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxIndexBytes = 4 * 1024 * 1024;

// weakly_canonical resolves the part of the path that exists and normalises the rest, so a file
// that is missing still gets a path to compare.
std::filesystem::path canonicalOrAbsolute(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path result = std::filesystem::weakly_canonical(path, ec);
  if (ec) result = std::filesystem::absolute(path, ec).lexically_normal();
  return result;
}

// Compares whole path elements, not characters: "/data/assets2" is not inside "/data/assets",
// because "assets2" differs from "assets".
bool startsWith(const std::filesystem::path& path, const std::filesystem::path& prefix) {
  auto p = path.begin();
  for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
    // weakly_canonical keeps a trailing separator as an empty last element.
    if (q->empty() && std::next(q) == prefix.end()) break;
    if (p == path.end() || *p != *q) return false;
  }
  return true;
}

}  // namespace

DirectoryAssetFiles::DirectoryAssetFiles(std::filesystem::path root, Log& log)
    : root_(std::move(root)), canonicalRoot_(canonicalOrAbsolute(root_)), log_(log) {
  const FileText index = readRegularFile(root_ / kAssetIndexFileName, kMaxIndexBytes);
  if (!index.text) {
    if (!index.missing) {
      log_.warning("assets: the index '" + describe(kAssetIndexFileName) + "' " + index.error +
                   "; resources must be named with their extensions");
    }
    return;
  }
  std::string_view rest = *index.text;
  while (!rest.empty()) {
    // A last line without a newline ends at the size: for "a.png", end is 5, and the step below
    // removes min(6, 5) characters.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && !invalidAssetPathReason(line)) index_.emplace(line);
  }
}

std::string DirectoryAssetFiles::describe(std::string_view file) const {
  return (root_ / std::filesystem::path(file)).string();
}

bool DirectoryAssetFiles::isInsideRoot(std::string_view file,
                                       const std::filesystem::path& candidate) const {
  if (startsWith(canonicalOrAbsolute(candidate), canonicalRoot_)) return true;
  log_.error("resources: refused path \"" + std::string(file) +
             "\": it leads outside the asset root '" + root_.string() +
             "' through a symbolic link; keep resources inside the root.");
  return false;
}

bool DirectoryAssetFiles::contains(std::string_view file) const {
  const std::filesystem::path candidate = root_ / std::filesystem::path(file);
  std::error_code ec;
  // The file test comes first, so a name that matches no file returns false without logging a
  // refusal.
  return std::filesystem::is_regular_file(candidate, ec) && isInsideRoot(file, candidate);
}

std::vector<std::string> DirectoryAssetFiles::withStem(std::string_view stem) const {
  std::vector<std::string> found;
  const std::string prefix = std::string(stem) + ".";
  // The set is sorted, so the entries that begin with the prefix stand together. The stem test
  // drops those that share the prefix but have a longer stem.
  for (auto it = index_.lower_bound(prefix); it != index_.end() && it->starts_with(prefix); ++it) {
    if (stemOfStoredPath(*it) == stem) found.push_back(*it);
  }
  return found;
}

FileText DirectoryAssetFiles::read(std::string_view file, std::size_t maxBytes) const {
  const std::filesystem::path candidate = root_ / std::filesystem::path(file);
  if (!isInsideRoot(file, candidate)) {
    FileText refused;
    refused.error = "it leads outside the asset root";
    return refused;
  }
  return readRegularFile(candidate, maxBytes);
}

}  // namespace engine
