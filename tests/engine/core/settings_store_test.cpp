/*
 * Checks that SettingsStore keeps typed values in a JSON file across restarts and copes with a
 * file that is damaged, too large or not a regular file. Many tests write through one store and
 * read through a second one on the same path, which can know only what reached the disk. Log
 * capture separates the outcomes: a single value that does not fit costs a warning and its own
 * key, while a file that cannot be used as a whole is set aside with an error and the store starts
 * empty.
 */
#include "engine/core/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives a test its own empty folder, named after the test and removed afterwards, so that stores
// in different tests do not see one another's files.
class SettingsStoreTest : public testing::Test {
 protected:
  SettingsStoreTest() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kestro_") + info->test_suite_name() + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = fs::path(testing::TempDir()) / name;
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    log_.addSink(capture_);
  }
  ~SettingsStoreTest() override { fs::remove_all(folder_); }

  fs::path file() const { return folder_ / "settings.json"; }

  // Writes past the store, to plant content that the store itself would not produce. The parent
  // folder must exist already.
  void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // Gives an empty string when the file cannot be opened, as both iterators are then at the end
  // from the start.
  std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::vector<std::string> filesInFolder() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no set order, so the names are sorted to compare as a whole list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  Log log_;
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
};

TEST_F(SettingsStoreTest, SurvivesARestart) {
  {
    // The inner scope destroys this store before the next one opens the file, as a restart would.
    SettingsStore store(file(), log_);
    store.setInt("level", -42);
    store.setFloat("volume", 0.1f);
    store.setString("name", "Kestro \"quoted\" \u00e9\n");
  }
  SettingsStore store(file(), log_);
  EXPECT_EQ(store.getInt("level"), -42);
  EXPECT_EQ(store.getFloat("volume"), 0.1f);
  EXPECT_EQ(store.getString("name"), "Kestro \"quoted\" \u00e9\n");
  EXPECT_FALSE(capture_->contains(""));
}

TEST_F(SettingsStoreTest, FloatsSurviveARestartBitForBit) {
  // Values that careless number text would change: the sign of zero, the ends of the range, and
  // the float just above 1. The literal 16777217 is 2^24 + 1, which a float cannot hold, so it is
  // stored as 16777216.
  const float values[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          16777217.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::nextafter(1.0f, 2.0f)};
  {
    SettingsStore store(file(), log_);
    for (std::size_t i = 0; i < std::size(values); ++i) {
      store.setFloat("f" + std::to_string(i), values[i]);
    }
  }
  SettingsStore store(file(), log_);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // Compares bits because -0.0f == 0.0f would hide a lost sign. The default 99 is not among the
    // values, so a missing key shows up as a mismatch.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat("f" + std::to_string(i), 99.0f)),
              std::bit_cast<std::uint32_t>(values[i]))
        << values[i];
  }
}

TEST_F(SettingsStoreTest, EveryWriteIsOnDiskAtOnce) {
  SettingsStore store(file(), log_);
  store.setInt("coins", 3);
  EXPECT_EQ(store.getInt("coins"), 3);
  // The first store is still alive here, so the value must have been saved by setInt and not by a
  // destructor.
  EXPECT_EQ(SettingsStore(file(), log_).getInt("coins"), 3);
  store.setInt("coins", 4);
  EXPECT_EQ(SettingsStore(file(), log_).getInt("coins"), 4);
}

TEST_F(SettingsStoreTest, WritesTheDocumentedFormat) {
  SettingsStore store(file(), log_);
  store.setInt("KEY", 5);
  store.setFloat("K2", 0.5f);
  store.setString("K3", "x");
  // Compares parsed documents, so key order and spacing are free to differ. 0.5 is exact in
  // binary, so it compares equal as float and as double.
  EXPECT_EQ(nlohmann::json::parse(readFile(file())),
            nlohmann::json::parse(R"({"version":1,"values":{"KEY":{"int":5},"K2":{"float":0.5},
                                     "K3":{"string":"x"}}})"));
}

TEST_F(SettingsStoreTest, RemoveAndClearForgetKeysAcrossARestart) {
  {
    SettingsStore store(file(), log_);
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setInt("c", 3);
    store.remove("a");
    EXPECT_FALSE(store.has("a"));
    // Removing an absent key is allowed and leaves the others alone, as the next store shows by
    // still reading b.
    store.remove("missing");
  }
  {
    SettingsStore store(file(), log_);
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.getInt("b"), 2);
    store.clear();
  }
  SettingsStore store(file(), log_);
  EXPECT_FALSE(store.has("b"));
  EXPECT_FALSE(store.has("c"));
}

TEST_F(SettingsStoreTest, AKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
  SettingsStore store(file(), log_);
  store.setFloat("k", 2.5f);
  // No conversion takes place: the stored 2.5 does not read as 2, the caller's 7 comes back, and
  // nothing is logged.
  EXPECT_EQ(store.getInt("k", 7), 7);
  EXPECT_EQ(store.getString("k", "def"), "def");
  // Replaces the float; a key does not hold one value per type side by side.
  store.setString("k", "now a string");
  EXPECT_EQ(store.getFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(store.getString("k"), "now a string");
  EXPECT_EQ(store.getInt("missing", 11), 11);
  EXPECT_FALSE(capture_->contains(""));
}

TEST_F(SettingsStoreTest, LeavesNoTempFileBehind) {
  SettingsStore store(file(), log_);
  store.setInt("a", 1);
  store.setString("b", "two");
  store.remove("a");
  // Saves go through settings.json.tmp, and after two sets and a remove that name must be gone
  // again.
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, DropsATempFileLeftByACrash) {
  {
    SettingsStore store(file(), log_);
    store.setInt("a", 1);
  }
  // Planted after a good save, like a write cut off halfway. The store must read settings.json and
  // delete this file without waiting for its next save.
  writeFile(folder_ / "settings.json.tmp", "{\"half wri");
  SettingsStore store(file(), log_);
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsStoreTest, CreatesItsFolderWhenMissing) {
  const fs::path nested = folder_ / "user" / "data" / "settings.json";
  // Both folder levels are missing here. The temporary store is gone by the end of the statement,
  // so the next line reads from disk.
  SettingsStore(nested, log_).setInt("a", 1);
  EXPECT_EQ(SettingsStore(nested, log_).getInt("a"), 1);
}

TEST_F(SettingsStoreTest, AnUnwritableFolderIsLoggedAndTheValueKeptForThisRun) {
  // A file where the folder should be fails even for root, unlike permission bits.
  writeFile(folder_ / "blocker", "");
  const fs::path blocked = folder_ / "blocker" / "settings.json";
  SettingsStore store(blocked, log_);
  store.setInt("a", 5);
  EXPECT_EQ(store.getInt("a"), 5);
  // Opening the store and the failed save yield one error between them that names the path.
  EXPECT_EQ(capture_->count(LogLevel::Error, blocked.string()), 1);
}

TEST_F(SettingsStoreTest, RefusesANonFiniteFloat) {
  SettingsStore store(file(), log_);
  store.setFloat("v", 1.5f);
  // JSON has no notation for infinity or NaN. Both calls are refused with an error, and the
  // earlier 1.5 stays in memory and on disk.
  store.setFloat("v", std::numeric_limits<float>::infinity());
  store.setFloat("v", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.getFloat("v"), 1.5f);
  EXPECT_EQ(capture_->lines(LogLevel::Error).size(), 2u);
  EXPECT_EQ(SettingsStore(file(), log_).getFloat("v"), 1.5f);
}

struct DamagedFile {
  const char* name;
  // A std::string, because the garbage case holds zero bytes that a C string would end at.
  std::string content;
};

class DamagedSettingsFile : public SettingsStoreTest,
                            public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSettingsFile, IsSetAsideReportedAndTheStoreStartsEmpty) {
  writeFile(file(), GetParam().content);
  SettingsStore store(file(), log_);

  const fs::path aside = folder_ / "settings.json.damaged";
  // Some of the damaged contents do mention key a, so this also shows that nothing is salvaged
  // from them.
  EXPECT_FALSE(store.has("a"));
  EXPECT_EQ(readFile(aside), GetParam().content);
  // Must stop the test on a mismatch, since front() on an empty list is undefined.
  ASSERT_EQ(capture_->lines(LogLevel::Error).size(), 1u);
  const std::string error = capture_->lines(LogLevel::Error).front();
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  EXPECT_NE(error.find(aside.string()), std::string::npos) << error;
  EXPECT_NE(error.find("empty"), std::string::npos) << error;

  // The store stays usable: the save writes a sound new file, and reopening it adds no second
  // error.
  store.setInt("a", 2);
  EXPECT_EQ(SettingsStore(file(), log_).getInt("a"), 2);
  EXPECT_EQ(capture_->lines(LogLevel::Error).size(), 1u);
}

// 1e400 is past the largest double, about 1.8e308, so the text cannot be read as a number and the
// whole file counts as damaged. Compare 1e39 among the bad values below, which fits a double and
// costs one key.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsFile,
    testing::Values(DamagedFile{"GarbageBytes", std::string("\x00\xff\xfe garbage\x01", 13)},
                    DamagedFile{"TruncatedJson", R"({"version":1,"values":{"a":{"int":)"},
                    DamagedFile{"ArrayRoot", R"([1, 2, 3])"},
                    DamagedFile{"MissingVersion", R"({"values":{"a":{"int":1}}})"},
                    DamagedFile{"ValuesNotAnObject", R"({"version":1,"values":[]})"},
                    DamagedFile{"NumberPastDoubleRange",
                                R"({"version":1,"values":{"a":{"float":1e400}}})"},
                    DamagedFile{"NestedTooDeep", std::string(300, '[') + std::string(300, ']')},
                    DamagedFile{"EmptyFile", ""}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

struct BadValue {
  const char* name;
  const char* entry;    // the JSON of key "a"
  const char* pointer;  // where the warning says the fault is
  // Part of the message, so a case pins the reason and not the full wording.
  const char* problem;
};

class BadSettingsValue : public SettingsStoreTest, public testing::WithParamInterface<BadValue> {};

// One value that does not fit its type costs that key alone: the others load, the file
// stays where it is, and the next write keeps them.
TEST_P(BadSettingsValue, IsDroppedAloneWithOneWarningNamingTheFileAndPointer) {
  // The sound keys b and c follow the bad one, so loading has to carry on after dropping a.
  const std::string content = std::string(R"({"version":1,"values":{"a":)") + GetParam().entry +
                              R"(,"b":{"int":7},"c":{"float":0.5}}})";
  writeFile(file(), content);
  SettingsStore store(file(), log_);

  EXPECT_FALSE(store.has("a"));
  EXPECT_EQ(store.getInt("b"), 7);
  EXPECT_EQ(store.getFloat("c"), 0.5f);
  EXPECT_FALSE(fs::exists(folder_ / "settings.json.damaged"));
  EXPECT_TRUE(capture_->lines(LogLevel::Error).empty());
  const auto warnings = capture_->lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(file().string()), std::string::npos) << warnings[0];
  // The closing colon pins the end of the pointer: a warning at /values/a/int does not pass for
  // one expected at /values/a.
  EXPECT_NE(warnings[0].find(std::string(" at ") + GetParam().pointer + ": "), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().problem), std::string::npos) << warnings[0];

  // This save rewrites the file without the bad entry, which is why the reread below adds no
  // warning.
  store.setInt("d", 1);
  SettingsStore reread(file(), log_);
  EXPECT_EQ(reread.getInt("b"), 7);
  EXPECT_EQ(reread.getInt("d"), 1);
  EXPECT_EQ(capture_->lines(LogLevel::Warning).size(), 1u);
}

// 9999999999 is above the int limit of 2147483647, and 1e39 is above the float limit of about
// 3.4e38. The last two cases point at the key itself, as there is no single type name below it to
// point at.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsValue,
    testing::Values(
        BadValue{"StringUnderInt", R"({"int":"5"})", "/values/a/int",
                 "expected a whole number, got the string \"5\""},
        BadValue{"FractionUnderInt", R"({"int":1.5})", "/values/a/int", "got the number 1.5"},
        BadValue{"IntOutOfRange", R"({"int":9999999999})", "/values/a/int",
                 "from -2147483648 to 2147483647"},
        BadValue{"FloatPastFloatRange", R"({"float":1e39})", "/values/a/float",
                 "within float range"},
        BadValue{"NegativeFloatPastFloatRange", R"({"float":-1e39})", "/values/a/float",
                 "within float range"},
        BadValue{"StringUnderFloat", R"({"float":"x"})", "/values/a/float", "expected a number"},
        BadValue{"NumberUnderString", R"({"string":5})", "/values/a/string", "expected a string"},
        BadValue{"UnknownType", R"({"bool":true})", "/values/a/bool", "unknown type \"bool\""},
        BadValue{"TwoTypes", R"({"int":1,"float":1.0})", "/values/a",
                 "expected an object with one"},
        BadValue{"NotAnObject", "3", "/values/a", "got the integer 3"}),
    [](const testing::TestParamInfo<BadValue>& info) { return info.param.name; });

// Each dropped key is named at its own place, not at a path that grew from the one before.
TEST_F(SettingsStoreTest, TwoDroppedKeysAreEachReportedAtTheirOwnPointer) {
  // Both numbers are far outside the int range, so both keys are dropped. The version comes last
  // here and is still accepted.
  writeFile(file(),
            R"({"values":{"LENGUAGE":{"int":1e20},"ScrolledMenu":{"int":1e39}},"version":1})");
  SettingsStore store(file(), log_);
  const auto warnings = capture_->lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find(" at /values/LENGUAGE/int: "), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find(" at /values/ScrolledMenu/int: "), std::string::npos) << warnings[1];
}

TEST_F(SettingsStoreTest, ReadsOnlyARegularFile) {
  // A FIFO would block the start and /dev/zero would never end: both are set aside unread.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  SettingsStore fromFifo(file(), log_);
  EXPECT_FALSE(fromFifo.has("a"));
  EXPECT_EQ(capture_->count(LogLevel::Error, "not a regular file"), 1);
  // Frees the name, so the next file set aside does not need a numbered one.
  fs::remove(folder_ / "settings.json.damaged");

  // Works only because the FIFO was moved away: creating a link over an existing name would throw.
  fs::create_symlink("/dev/zero", file());
  SettingsStore fromDevice(file(), log_);
  // The sink keeps lines from both stores, so the count is one for the FIFO plus one for the
  // device.
  EXPECT_EQ(capture_->count(LogLevel::Error, "not a regular file"), 2);
  fromDevice.setInt("a", 3);
  EXPECT_EQ(SettingsStore(file(), log_).getInt("a"), 3);
}

TEST_F(SettingsStoreTest, AFifoAtTheTemporaryNameDoesNotBlockASave) {
  SettingsStore store(file(), log_);
  // Planted after the store opens, because opening clears a leftover file of this name. Opening a
  // FIFO to write normally waits for a reader, which would hang the save.
  ASSERT_EQ(::mkfifo((folder_ / "settings.json.tmp").c_str(), 0600), 0);
  store.setInt("a", 3);
  EXPECT_EQ(SettingsStore(file(), log_).getInt("a"), 3);
  EXPECT_TRUE(capture_->lines(LogLevel::Error).empty());
}

TEST_F(SettingsStoreTest, RefusesAFileTooLargeToBeSettings) {
  // Well-formed settings whose string is 2 * 1048576 = 2097152 characters long, so size is the one
  // reason to refuse them.
  writeFile(file(), "{\"version\":1,\"values\":{\"a\":{\"string\":\"" + std::string(2u << 20, 'x') +
                        "\"}}}");
  SettingsStore store(file(), log_);
  EXPECT_FALSE(store.has("a"));
  EXPECT_EQ(capture_->count(LogLevel::Error, "bytes, more than the"), 1);
}

TEST_F(SettingsStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirst) {
  writeFile(file(), "first damage");
  // A temporary store: its constructor sets the file aside, which leaves the name free for the
  // second damage.
  SettingsStore{file(), log_};
  writeFile(file(), "second damage");
  SettingsStore{file(), log_};
  EXPECT_EQ(readFile(folder_ / "settings.json.damaged"), "first damage");
  // With .damaged taken, the name gets a number, so both contents survive.
  EXPECT_EQ(readFile(folder_ / "settings.json.damaged.1"), "second damage");
}

}  // namespace
}  // namespace engine
