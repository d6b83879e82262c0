/*
 * Builds an engine on temporary folders with a fixed seed and a log capture, so that runs are
 * repeatable and leave no files behind. The folders belong to the test object, not to the engine,
 * which is how data outlives a restart.
 */
#include "tests/support/test_engine.h"

#include <atomic>
#include <fstream>
#include <random>

namespace kestro_test {

TempDir::TempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("kestro-test-" + std::to_string(rd()) + std::to_string(rd()));
    // create_directories returns false for a folder that already exists, so a name collision leads
    // to another try.
    if (std::filesystem::create_directories(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::filesystem::path& relative,
                                     std::string_view text) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  return file;
}

TestEngine::TestEngine(bool withBuildList) : withBuildList_(withBuildList) {
  make();
}

TestEngine::TestEngine(std::filesystem::path assetRoot) : assetRoot_(std::move(assetRoot)) {
  make();
}

void TestEngine::make() {
  // The old engine is destroyed first, so two engines never share the folders.
  engine_.reset();
  engine::EngineDesc desc;
  desc.assetRoot = assetRoot_.empty() ? assets_.path() : assetRoot_;
  desc.dataDir = data_.path();
  desc.seed = 1234;
  desc.loadBuildList = withBuildList_;
  engine_ = std::make_unique<engine::Engine>(std::move(desc));
  // Each engine gets a new sink, so logged() holds nothing from before a restart.
  capture_ = std::make_shared<engine::CaptureSink>();
  engine_->log().addSink(capture_);
}

void TestEngine::restart() {
  make();
}

}  // namespace kestro_test
