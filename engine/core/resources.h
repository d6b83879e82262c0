#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_files.h"
#include "engine/core/log.h"

namespace engine {

/// Packaged resources, named by relative forward-slash paths without extension
/// ("Game/multilanguage-text"), read through one AssetFiles backend: a folder or a pack.
/// No path can reach outside the root: an absolute path, a ".." segment, a backslash, a NUL
/// or a symlink leading out is refused with a logged error. A missing resource is nullopt
/// with nothing logged, so callers can fall back. Calls are safe from any thread; `log`
/// must outlive this object.
class Resources {
 public:
  /// A pack file at `root`, else the folder `root`.
  Resources(const std::filesystem::path& root, Log& log);
  Resources(std::unique_ptr<AssetFiles> files, Log& log);

  /// How a log line names a stored file ("assets/build.json").
  std::string describe(std::string_view file) const { return files_->describe(file); }

  /// The stored file for `path` ("Game/data" -> "Game/data.json"): the exact path if it is
  /// stored, then `path` plus each extension in order (".xml" or "xml"), or with no
  /// extensions given the first stored file by name, as the backend's index knows them,
  /// whose stem is `path`.
  std::optional<std::string> resolve(std::string_view path,
                                     std::span<const std::string_view> extensions = {}) const;
  /// UTF-8 text with a leading byte-order mark removed.
  std::optional<std::string> loadText(std::string_view path,
                                      std::span<const std::string_view> extensions = {}) const;
  std::optional<std::vector<std::byte>> loadBytes(
      std::string_view path, std::span<const std::string_view> extensions = {}) const;
  /// The bytes of a stored file that resolve gave, as a string.
  std::optional<std::string> readStored(std::string_view file) const;

 private:
  bool isValidPath(std::string_view path) const;

  std::unique_ptr<AssetFiles> files_;
  Log& log_;
};

}  // namespace engine
