/*
 * Tests how log lines travel from a Log to its sinks, and how level names are parsed. Most tests
 * use CapturedLog, which joins a Log to a CaptureSink that keeps lines in memory for later
 * questions by text or level. A Log filters by its level first and then passes the line to each
 * registered sink. The file test writes to a real file in the temporary directory instead.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct CapturedLog {
  // The members are initialised before this body runs, so capture already exists although it is
  // declared after log.
  CapturedLog() { log.addSink(capture); }
  Log log;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST(Log, KeepsTheExactTextOfEachLineNewlinesIncluded) {
  CapturedLog t;
  t.log.info("start-mainModel");
  t.log.error("first line\nsecond line\n");
  EXPECT_EQ(t.capture->lines(),
            (std::vector<std::string>{"start-mainModel", "first line\nsecond line\n"}));
}

TEST(Log, DropsLinesBelowItsLevel) {
  CapturedLog t;
  t.log.setLevel(LogLevel::Warning);
  t.log.debug("d");
  t.log.info("i");
  t.log.warning("w");
  t.log.error("e");
  // The general write call has to obey the level just as info() does.
  t.log.write(LogLevel::Info, "written info");
  EXPECT_EQ(t.capture->lines(), (std::vector<std::string>{"w", "e"}));
}

TEST(Log, SendsEveryLineToEverySinkUntilOneIsRemoved) {
  CapturedLog t;
  auto second = std::make_shared<CaptureSink>();
  t.log.addSink(second);
  t.log.info("both");
  // Removal goes by the same shared pointer that was added; the second sink keeps the line it
  // already has.
  t.log.removeSink(second);
  t.log.info("first only");
  EXPECT_EQ(t.capture->count(""), 2);
  EXPECT_EQ(second->lines(), std::vector<std::string>{"both"});
}

TEST(Log, LinesFromManyThreadsArriveWholeAndAllOfThem) {
  CapturedLog t;
  constexpr int kThreads = 8;
  constexpr int kLines = 500;
  std::vector<std::thread> workers;
  for (int n = 0; n < kThreads; ++n) {
    workers.emplace_back([&t, n] {
      for (int i = 0; i < kLines; ++i) t.log.info("worker-" + std::to_string(n) + "-line");
    });
  }
  // All threads must be joined before the lines are read, or the counts would race with the
  // writers.
  for (std::thread& worker : workers) worker.join();
  // 8 threads of 500 lines make 4000. The counts per worker below then show that no line was torn
  // or mixed with another, since a damaged line would not match its text.
  ASSERT_EQ(t.capture->lines().size(), static_cast<std::size_t>(kThreads * kLines));
  for (int n = 0; n < kThreads; ++n) {
    EXPECT_EQ(t.capture->count("worker-" + std::to_string(n) + "-line"), kLines);
  }
}

TEST(CaptureSink, AnswersPerLevelAndForgetsOnClear) {
  CapturedLog t;
  t.log.warning("disk is slow");
  t.log.error("disk is gone");
  t.log.error("network is gone");
  EXPECT_EQ(t.capture->count("gone"), 2);
  EXPECT_EQ(t.capture->count(LogLevel::Error, "disk"), 1);
  EXPECT_TRUE(t.capture->contains(LogLevel::Warning, "slow"));
  EXPECT_FALSE(t.capture->contains(LogLevel::Error, "slow"));
  EXPECT_EQ(t.capture->lines(LogLevel::Error),
            (std::vector<std::string>{"disk is gone", "network is gone"}));
  t.capture->clear();
  EXPECT_FALSE(t.capture->contains(""));
}

TEST(FileSink, AppendsPrefixedLinesReadableWhileStillOpen) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / "kestro_file_sink_test.log";
  // The sink appends, so a file left by an earlier run would add its lines to the expected text.
  std::filesystem::remove(file);
  const auto readFile = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  {
    // The inner scope closes the first log, so the second one opens a file that already has
    // content and must keep it.
    Log log;
    log.addSink(std::make_shared<FileSink>(file));
    log.info("first run");
  }
  Log log;
  log.addSink(std::make_shared<FileSink>(file));
  log.error("second run");
  // The second log is still open here, so its line must have reached the file without waiting for
  // the sink to close.
  EXPECT_EQ(readFile(), "[info] first run\n[error] second run\n");
  std::filesystem::remove(file);
}

struct LevelName {
  std::string_view text;
  std::optional<LogLevel> level;
};

class ParseLogLevel : public testing::TestWithParam<LevelName> {};

TEST_P(ParseLogLevel, ReadsOnlyTheFourLowerCaseNames) {
  EXPECT_EQ(parseLogLevel(GetParam().text), GetParam().level);
}

// An empty optional means the text was refused. "Error" and "warn" are near misses: case matters
// and abbreviations do not count.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseLogLevel,
    testing::Values(LevelName{"debug", LogLevel::Debug}, LevelName{"info", LogLevel::Info},
                    LevelName{"warning", LogLevel::Warning}, LevelName{"error", LogLevel::Error},
                    LevelName{"Error", std::nullopt}, LevelName{"warn", std::nullopt},
                    LevelName{"", std::nullopt}));

}  // namespace
}  // namespace engine
