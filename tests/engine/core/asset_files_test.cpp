/*
 * Checks that assets are found and read alike whether they lie in a folder or in one packed file,
 * and that damaged packs are refused. BothBackends stores the same files in either form and puts
 * the same lookups to Resources, so a difference between the two backends shows up as a failure in
 * one of them. The remaining tests go below Resources: they cover the choice of backend, the
 * validation of a pack, the size limit on reads and the rule for stems.
 */
#include "engine/core/asset_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/directory_asset_files.h"
#include "engine/core/packed_asset_files.h"
#include "engine/core/resources.h"
#include "tests/support/asset_pack_writer.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using kestro_test::packOf;
using kestro_test::putLittleEndian;
using kestro_test::StoredFile;
using namespace std::string_view_literals;

// Chosen for the lookups below: two files share the stem Game/data, one has no extension, and one
// lies a folder deeper. The sound holds a zero byte, so its string is built with an explicit
// length of 7; without it the text would end after "RIFF".
const std::vector<StoredFile> kFiles = {
    {"build.json", R"({"scenes": []})"},
    {"Game/data.json", "json"},
    {"Game/data.txt", "txt"},
    {"Game/notes", "exact"},
    {"Game/sub/deep.xml", "<deep/>"},
    {"sounds/beep.wav", std::string("RIFF\0\x01\xff", 7)},
};

enum class Backend { Folder, Pack };

class BothBackends : public testing::TestWithParam<Backend> {
 protected:
  // The folder form also needs asset-index.txt, with one stored path on each line. In the pack
  // form root_ is the pack file itself and not the folder that holds it.
  BothBackends() {
    log_.addSink(capture_);
    if (GetParam() == Backend::Folder) {
      std::string index;
      for (const auto& [path, bytes] : kFiles) {
        dir_.write(path, bytes);
        index += path + "\n";
      }
      dir_.write("asset-index.txt", index);
      root_ = dir_.path();
    } else {
      root_ = dir_.write("kestro.pack", packOf(kFiles));
    }
  }

  kestro_test::TempDir dir_;
  fs::path root_;
  Log log_;
  // Created by its initialiser, so it already exists when the constructor's body adds it to the
  // log.
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
};

TEST_P(BothBackends, AnswerEveryLookupAlike) {
  Resources resources(root_, log_);
  struct Lookup {
    std::string_view path;
    std::vector<std::string_view> extensions;
    std::optional<std::string> text;
  };
  const std::vector<Lookup> lookups = {
      {"build", {".json"}, R"({"scenes": []})"}, {"Game/data", {}, "json"},
      {"Game/data", {".txt", ".json"}, "txt"},   {"Game/data", {"json"}, "json"},
      {"Game/notes", {".txt"}, "exact"},         {"Game/./sub//deep", {".xml"}, "<deep/>"},
      {"Game/sub/deep.xml", {}, "<deep/>"},      {"Game/missing", {}, std::nullopt},
      {"Game/data", {".png"}, std::nullopt},     {"Game", {}, std::nullopt},
      {"Game/sub", {".xml"}, std::nullopt},
  };
  for (const auto& l : lookups) {
    EXPECT_EQ(resources.loadText(l.path, l.extensions), l.text) << l.path;
  }
  const auto bytes = resources.loadBytes("sounds/beep", std::array{".wav"sv});
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 7u);
  // The last of the seven bytes has come through, so the zero byte in the middle did not cut the
  // data short.
  EXPECT_EQ((*bytes)[6], std::byte{0xff});
  EXPECT_FALSE(capture_->contains(""));
}

// A refused path gives no text, just like a missing file. The single logged error is what tells
// the two apart.
TEST_P(BothBackends, RefuseAPathLeavingTheRootWithOneError) {
  Resources resources(root_, log_);
  EXPECT_EQ(resources.loadText("../kestro", std::array{".pack"sv}), std::nullopt);
  EXPECT_EQ(capture_->lines(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, BothBackends, testing::Values(Backend::Folder, Backend::Pack),
                         [](const auto& info) {
                           return info.param == Backend::Folder ? "Folder" : "Pack";
                         });

TEST(AssetFiles, APackIsChosenByItsFirstBytesAndAFolderOtherwise) {
  kestro_test::TempDir dir;
  Log log;
  const fs::path pack = dir.write("game.pack", packOf(kFiles));
  // Seven bytes, one short of the eight-byte mark "KSTPACK1". A file too short to hold the mark
  // must be treated as not being a pack.
  const fs::path notAPack = dir.write("notes.txt", "KSTPACK");
  EXPECT_NE(dynamic_cast<PackedAssetFiles*>(openAssetFiles(pack, log).get()), nullptr);
  EXPECT_NE(dynamic_cast<DirectoryAssetFiles*>(openAssetFiles(notAPack, log).get()), nullptr);
  EXPECT_NE(dynamic_cast<DirectoryAssetFiles*>(openAssetFiles(dir.path(), log).get()), nullptr);
}

// A malformed pack and a fragment of the message it must cause, so that each is refused for its
// own fault and not for some other.
struct DamagedPack {
  const char* name;
  std::string bytes;
  const char* reason;
};

// A pack of 12 bytes: the mark and a four-byte little-endian count, with no table behind it. With
// 0xffffffff it claims over four billion files.
std::string withCount(std::uint32_t count) {
  std::string pack = "KSTPACK1";
  putLittleEndian(pack, count, 4);
  return pack;
}

class DamagedPacks : public testing::TestWithParam<DamagedPack> {};

TEST_P(DamagedPacks, AreLoggedOnceAndHoldNothing) {
  kestro_test::TempDir dir;
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);
  // The constructor does the checking and does not throw. Afterwards ok is false and both kinds of
  // lookup come back empty, so one bad entry costs the whole pack.
  PackedAssetFiles files(dir.write("bad.pack", GetParam().bytes), log);
  EXPECT_FALSE(files.ok());
  EXPECT_FALSE(files.contains("build.json"));
  EXPECT_TRUE(files.withStem("build").empty());
  const auto errors = capture->lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find(GetParam().reason), std::string::npos) << errors.front();
}

// WrongMagic swaps only the first eight bytes and keeps a valid remainder, so the mark alone is at
// fault. CutInTheTable keeps the first 30 bytes of a good pack.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPacks,
    testing::Values(DamagedPack{"WrongMagic", "KSTPACK2" + packOf(kFiles).substr(8), "KSTPACK1"},
                    DamagedPack{"CutInTheTable", packOf(kFiles).substr(0, 30), "cut short"},
                    DamagedPack{"CountBeyondReason", withCount(0xffffffffu), "claims"},
                    DamagedPack{"FilePastTheEnd", packOf({{"a.txt", "abc"}}, 1), "past the end"},
                    DamagedPack{"ParentSegment", packOf({{"../a.txt", "abc"}}), "\"..\""},
                    DamagedPack{"AbsolutePath", packOf({{"/etc/passwd", "abc"}}), "absolute"},
                    DamagedPack{"RepeatedPath", packOf({{"a.txt", "1"}, {"a.txt", "2"}}),
                                "repeats"}),
    [](const testing::TestParamInfo<DamagedPack>& info) { return info.param.name; });

TEST(PackedAssetFiles, RefusesAFileLargerThanAskedWithoutReadingIt) {
  kestro_test::TempDir dir;
  Log log;
  PackedAssetFiles files(dir.write("game.pack", packOf({{"big.bin", std::string(100, 'x')}})), log);
  // The limit is inclusive: a file of 100 bytes is refused at 99 and read whole at 100. Too large
  // is reported through error, while an unknown path sets missing.
  const FileText read = files.read("big.bin", 99);
  EXPECT_FALSE(read.text);
  EXPECT_NE(read.error.find("100 bytes"), std::string::npos) << read.error;
  EXPECT_EQ(files.read("big.bin", 100).text, std::string(100, 'x'));
  EXPECT_TRUE(files.read("other.bin", 100).missing);
}

TEST(AssetFiles, TheStemOfAStoredPathDropsOnlyItsLastExtension) {
  EXPECT_EQ(stemOfStoredPath("Game/data.json"), "Game/data");
  EXPECT_EQ(stemOfStoredPath("Game/data.tar.gz"), "Game/data.tar");
  EXPECT_EQ(stemOfStoredPath("Game.d/notes"), "");
  EXPECT_EQ(stemOfStoredPath(".hidden"), "");
}

}  // namespace
}  // namespace engine
