/*
 * Runs Resources against a real folder tree and checks which paths it finds, what it returns and
 * what it logs. The fixture writes files below an assets root and names them in an index, and a
 * test then builds a Resources over that root and loads by path. Files and index are in place
 * before the Resources is built, so no test relies on it noticing later changes. Log capture tells
 * a plain miss, which is silent, from a refused path, which costs one error.
 */
#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

class ResourcesTest : public testing::Test {
 protected:
  ResourcesTest() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kestro_") + info->test_suite_name() + "." + info->name();
    // Parameterized tests have a slash in their suite and test names; left in, it would split the
    // folder name into nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    base_ = fs::path(testing::TempDir()) / name;
    // Clears what a run that ended before the destructor may have left, since the index is
    // appended to and would keep old lines.
    fs::remove_all(base_);
    fs::create_directories(root() / "Game");
    fs::create_directories(base_ / "outside");
    writeFile(base_ / "outside" / "secret.txt", "secret");
    log_.addSink(capture_);
  }
  ~ResourcesTest() override { fs::remove_all(base_); }

  fs::path root() const { return base_ / "assets"; }

  void writeFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    // Indexes just what lies below the root: Game/data.txt goes in as it is, while the outside
    // file comes out as ../outside/secret.txt and is skipped.
    if (path.lexically_relative(root()).begin()->string() != "..") {
      addToIndex(path.lexically_relative(root()).generic_string());
    }
  }

  // The folder's index stands in for a listing: lookups by stem see only what it names.
  void addToIndex(const std::string& file) {
    std::ofstream(root() / "asset-index.txt", std::ios::app) << file << "\n";
  }

  fs::path base_;
  Log log_;
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
};

TEST_F(ResourcesTest, FindsAFileByPathWithoutExtension) {
  writeFile(root() / "Game" / "multilanguage-text.xml", "<texts/>");
  Resources resources(root(), log_);
  EXPECT_EQ(resources.resolve("Game/multilanguage-text"), "Game/multilanguage-text.xml");
  EXPECT_EQ(resources.loadText("Game/multilanguage-text"), "<texts/>");
}

TEST_F(ResourcesTest, PrefersTheExactPathThenTheGivenExtensionsInOrder) {
  writeFile(root() / "Game" / "notes", "exact");
  writeFile(root() / "Game" / "notes.txt", "txt");
  writeFile(root() / "Game" / "data.json", "json");
  writeFile(root() / "Game" / "data.txt", "txt");
  Resources resources(root(), log_);
  EXPECT_EQ(resources.loadText("Game/notes"), "exact");
  // The caller's order decides: data.txt wins here although data.json comes first by name.
  const std::array txtFirst = {".txt"sv, ".json"sv};
  EXPECT_EQ(resources.loadText("Game/data", txtFirst), "txt");
  // The leading dot is optional: xml matches no file, then json finds data.json.
  const std::array withoutDot = {"xml"sv, "json"sv};
  EXPECT_EQ(resources.loadText("Game/data", withoutDot), "json");
  // A given list is final, so the lookup does not fall back to other files with that stem.
  const std::array none = {".png"sv};
  EXPECT_EQ(resources.loadText("Game/data", none), std::nullopt);
}

TEST_F(ResourcesTest, WithoutExtensionsPicksTheFirstMatchingFileByName) {
  writeFile(root() / "Game" / "data.txt", "txt");
  writeFile(root() / "Game" / "data.json", "json");
  writeFile(root() / "Game" / "database.aaa", "other stem");
  // A folder that sorts before data.json and is indexed too, so the lookup must skip it for not
  // being a file.
  fs::create_directories(root() / "Game" / "data.dir");
  addToIndex("Game/data.dir");
  Resources resources(root(), log_);
  EXPECT_EQ(resources.loadText("Game/data"), "json");
}

TEST_F(ResourcesTest, WithoutAnIndexAFolderFindsOnlyExactPathsAndGivenExtensions) {
  writeFile(root() / "Game" / "data.json", "json");
  fs::remove(root() / "asset-index.txt");
  Resources resources(root(), log_);
  EXPECT_EQ(resources.loadText("Game/data"), std::nullopt);
  EXPECT_EQ(resources.loadText("Game/data.json"), "json");
  const std::array json = {".json"sv};
  EXPECT_EQ(resources.loadText("Game/data", json), "json");
  EXPECT_FALSE(capture_->contains(""));
}

TEST_F(ResourcesTest, AnIndexLineForAMissingFileFindsNothing) {
  // The index merely proposes names; the file must still exist.
  addToIndex("Game/gone.json");
  EXPECT_EQ(Resources(root(), log_).loadText("Game/gone"), std::nullopt);
}

TEST_F(ResourcesTest, StripsAByteOrderMarkFromTextButNotFromBytes) {
  writeFile(root() / "Game" / "bom.txt", "\xEF\xBB\xBFhello");
  Resources resources(root(), log_);
  EXPECT_EQ(resources.loadText("Game/bom"), "hello");
  const auto bytes = resources.loadBytes("Game/bom");
  ASSERT_TRUE(bytes);
  // Three bytes of mark plus the five of hello.
  EXPECT_EQ(bytes->size(), 8u);
  EXPECT_EQ((*bytes)[0], std::byte{0xEF});
}

TEST_F(ResourcesTest, LoadsBinaryBytesExactly) {
  // The explicit length keeps the zero bytes at both ends; without it the string would stop at the
  // first.
  const std::string data("\x00\x01\xff\n\r\x00", 6);
  writeFile(root() / "Game" / "blob.bin", data);
  const auto bytes = Resources(root(), log_).loadBytes("Game/blob");
  ASSERT_TRUE(bytes);
  // Must stop the test on a mismatch, because the std::equal below takes no end for the second
  // range.
  ASSERT_EQ(bytes->size(), data.size());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes->begin(),
                         [](char c, std::byte b) { return static_cast<std::byte>(c) == b; }));
}

TEST_F(ResourcesTest, AMissingResourceIsNulloptAndLogsNothing) {
  Resources resources(root(), log_);
  for (std::string_view path : {"nothing"sv, "Game/nothing"sv, "NoFolder/nothing"sv, "Game"sv}) {
    EXPECT_EQ(resources.loadText(path), std::nullopt) << path;
    EXPECT_EQ(resources.loadBytes(path), std::nullopt) << path;
  }
  EXPECT_FALSE(capture_->contains(""));
}

TEST_F(ResourcesTest, FollowsSymlinksThatStayInsideTheRoot) {
  writeFile(root() / "Game" / "real.txt", "real");
  fs::create_symlink(root() / "Game" / "real.txt", root() / "alias.txt");
  fs::create_directory_symlink(root() / "Game", root() / "GameAlias");
  addToIndex("alias.txt");
  addToIndex("GameAlias/real.txt");
  Resources resources(root(), log_);
  EXPECT_EQ(resources.loadText("alias"), "real");
  EXPECT_EQ(resources.loadText("GameAlias/real"), "real");
  EXPECT_EQ(resources.loadText("Game/./real"), "real");
  EXPECT_FALSE(capture_->contains(""));
}

TEST_F(ResourcesTest, DotsInsideANameAreNotParentSegments) {
  // The stem itself holds two dots, so a search for ".." anywhere in the path would wrongly refuse
  // it.
  writeFile(root() / "Game" / "a..b.txt", "dots");
  EXPECT_EQ(Resources(root(), log_).loadText("Game/a..b"), "dots");
}

struct EscapingPath {
  const char* name;
  // A std::string, because one case carries a NUL that a C string would end at.
  std::string path;
};

class ResourcesEscape : public ResourcesTest, public testing::WithParamInterface<EscapingPath> {};

TEST_P(ResourcesEscape, IsRefusedWithOneErrorNamingThePath) {
  fs::create_directory_symlink(base_ / "outside", root() / "leak");
  fs::create_symlink(base_ / "outside" / "secret.txt", root() / "Game" / "secret.txt");
  // Without these lines a lookup by stem would not reach the links, and those cases would end as
  // silent misses instead of errors.
  addToIndex("leak/secret.txt");
  addToIndex("Game/secret.txt");
  Resources resources(root(), log_);

  EXPECT_EQ(resources.loadText(GetParam().path), std::nullopt);
  const auto errors = capture_->lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find(GetParam().path), std::string::npos) << errors.front();
  EXPECT_EQ(capture_->lines().size(), 1u);
}

// Game/.. is refused although it leads no further than the root itself. The Nul case's 16
// characters are the 11 of Game/secret, the NUL and the 4 of .txt.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcesEscape,
    testing::Values(EscapingPath{"ParentOfRoot", "../outside/secret"},
                    EscapingPath{"ParentAfterAFolder", "Game/../../outside/secret"},
                    EscapingPath{"TrailingParent", "Game/.."},
                    EscapingPath{"Absolute", "/etc/passwd"},
                    EscapingPath{"Backslash", "Game\\secret"},
                    EscapingPath{"Nul", std::string("Game/secret\0.txt", 16)},
                    EscapingPath{"Empty", ""},
                    EscapingPath{"SymlinkedFolderLeadingOut", "leak/secret"},
                    EscapingPath{"SymlinkedFileLeadingOut", "Game/secret"}),
    [](const testing::TestParamInfo<EscapingPath>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
