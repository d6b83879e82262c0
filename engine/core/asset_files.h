#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/file_text.h"

namespace engine {

class Log;

/// Where the packaged files come from: a folder read by path, or one pack file (the web
/// build, an Android package). Files are named by relative forward-slash paths with their
/// extension ("scenes/Intro.json"); callers pass paths that Resources has checked already.
/// No backend lists a folder: a lookup by stem is answered from an index. Safe from any
/// thread.
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;

  /// How a log line names a stored file: "assets/scenes/Intro.json".
  virtual std::string describe(std::string_view file) const = 0;
  /// True when a regular file is stored at `file`. One that leads outside the asset root is
  /// refused with a logged error naming `file`.
  virtual bool contains(std::string_view file) const = 0;
  /// The stored files in the folder of `stem` whose name is its last segment plus one
  /// extension ("Game/data" finds "Game/data.json"), by name, as the index knows them.
  virtual std::vector<std::string> withStem(std::string_view stem) const = 0;
  /// The whole file; a file larger than maxBytes is refused.
  virtual FileText read(std::string_view file, std::size_t maxBytes) const = 0;
};

/// A pack file at `root` is read as one; anything else as a folder.
std::unique_ptr<AssetFiles> openAssetFiles(const std::filesystem::path& root, Log& log);

/// The name of the optional index of a folder of assets: one stored path a line, written by
/// tools/assets/pack_assets.py. Without it a folder answers no lookup by stem.
inline constexpr std::string_view kAssetIndexFileName = "asset-index.txt";

/// Why `path` is not a relative path inside the asset root (empty, a NUL, a backslash,
/// absolute, a ".." segment), or null when it is one.
const char* invalidAssetPathReason(std::string_view path);

/// The stem of a stored path: "Game/data.json" gives "Game/data"; "Game/data" has none.
std::string_view stemOfStoredPath(std::string_view file);

}  // namespace engine
