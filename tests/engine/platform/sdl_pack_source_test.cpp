/*
 * Tests an asset pack opened through SDL and read by PackedAssetFiles, once with a real file and
 * once with a path where none exists. A capture sink on the log shows what was reported on the
 * way.
 */
#include "engine/platform/sdl_pack_source.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "engine/core/packed_asset_files.h"
#include "engine/core/resources.h"
#include "tests/support/asset_pack_writer.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(SdlPack, ServesTheAssetsOfAPackReadThroughSdl) {
  kestro_test::TempDir dir;
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);
  const auto file = dir.write("kestro-assets.pack",
                              kestro_test::packOf({{"build.json", "{}"}, {"Game/a.txt", "abc"}}));
  // The directory and the log are declared before this, so they are destroyed after it and outlast
  // the reader built on them.
  Resources resources(std::make_unique<PackedAssetFiles>(openSdlPack(file.string(), log), log),
                      log);
  EXPECT_EQ(resources.loadText("build", std::array{".json"sv}), "{}");
  EXPECT_EQ(resources.loadText("Game/a"), "abc");
  EXPECT_EQ(resources.loadText("Game/b"), std::nullopt);
  EXPECT_FALSE(capture->contains(""));
}

TEST(SdlPack, AMissingPackIsOneErrorAndAnEmptyPack) {
  kestro_test::TempDir dir;
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);
  PackedAssetFiles files(openSdlPack((dir.path() / "none.pack").string(), log), log);
  EXPECT_FALSE(files.ok());
  EXPECT_FALSE(files.contains("build.json"));
  // Counted after the lookup above, so asking a missing pack for an asset must not log a second
  // error.
  EXPECT_EQ(capture->lines(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace engine
