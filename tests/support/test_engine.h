#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"

namespace kestro_test {

/// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  /// Writes a file under the folder, creating its parents.
  std::filesystem::path write(const std::filesystem::path& relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

/// An engine on the simulated clock with its own data and asset folders, and a capture
/// sink on its log.
class TestEngine {
 public:
  explicit TestEngine(bool withBuildList = false);
  /// The same on an existing asset folder (the shipped assets, say) instead of its own.
  explicit TestEngine(std::filesystem::path assetRoot);
  engine::Engine& operator*() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }
  engine::CaptureSink& logged() { return *capture_; }
  const TempDir& assets() const { return assets_; }
  const TempDir& data() const { return data_; }
  /// Rebuilds the engine on the same folders, as a restart of the app would.
  void restart();

 private:
  void make();
  TempDir assets_;
  TempDir data_;
  std::filesystem::path assetRoot_;
  bool withBuildList_ = false;
  std::shared_ptr<engine::CaptureSink> capture_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace kestro_test
