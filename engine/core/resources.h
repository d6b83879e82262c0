#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

/// Packaged resources under an asset root, named by relative forward-slash paths without
/// extension ("Game/multilanguage-text"). No path can reach outside the root: an absolute path,
/// a ".." segment, a backslash, a NUL or a symlink leading out is refused with a logged error.
/// A missing resource is nullopt with nothing logged, so callers can fall back. Calls are safe
/// from any thread; `log` must outlive this object.
class Resources {
 public:
  Resources(std::filesystem::path root, Log& log);

  const std::filesystem::path& root() const { return root_; }

  /// Finds the file for `path`: the exact path if it is a regular file, then `path` plus each
  /// extension in order (".xml" or "xml"), or with no extensions given the first regular file
  /// in that folder, by name, whose stem is the last segment of `path`.
  std::optional<std::filesystem::path> resolve(
      std::string_view path, std::span<const std::string_view> extensions = {}) const;
  /// UTF-8 text with a leading byte-order mark removed.
  std::optional<std::string> loadText(std::string_view path,
                                      std::span<const std::string_view> extensions = {}) const;
  std::optional<std::vector<std::byte>> loadBytes(
      std::string_view path, std::span<const std::string_view> extensions = {}) const;

 private:
  bool isValidPath(std::string_view path) const;
  bool isInsideRoot(std::string_view path, const std::filesystem::path& candidate) const;
  std::optional<std::string> readAll(std::string_view path,
                                     std::span<const std::string_view> extensions) const;

  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
  Log& log_;
};

}  // namespace engine
