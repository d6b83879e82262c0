// The whole journey, run twice headless against loopback servers for the remote
// configuration, the connectivity page, the privacy policy and an analytics collector:
// the two runs' dumps and logs are the same byte for byte, however fast the servers are
// on the wall clock, because every answer from outside lands in a frame that game time
// decides.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/analytics_recorder.h"
#include "engine/runner/runner.h"
#include "game/register_game_types.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/support/test_engine.h"
#include "tests/support/tls_test_identity.h"

namespace {

using kestro_test::HttpTestReply;
using kestro_test::HttpTestServer;
using std::chrono::milliseconds;

// Outlasts the last click, at 69.5 s, and the last dump, at 75 s, so both happen before the run
// ends.
constexpr double kJourneySeconds = 76;
// Moments of the dumps: the menu, the privacy policy, each game, the menu at the end.
constexpr double kDumpMoments[] = {7.5, 11.5, 12.2, 17, 26, 36, 45, 53, 56, 67, 75};
// The privacy policy on screen.
constexpr double kScreenshotMoment = 12.2;

// Intro, menu, the grown-ups' corner with the privacy policy (seed 5 asks "5, 2, 6"), then
// every game and back; the last two are at the far end of the menu's row, dragged into view.
constexpr const char* kJourney = R"(
8.0 click Canvas/GrownUpsButton
9.4 click MainModel/GrownUpsCanvas/Gate/Card/Keypad/Key5
9.6 click MainModel/GrownUpsCanvas/Gate/Card/Keypad/Key2
9.8 click MainModel/GrownUpsCanvas/Gate/Card/Keypad/Key6
10.8 click MainModel/GrownUpsCanvas/GrownUpsPanel/Card/PrivacyButton
12.5 click MainModel/GrownUpsCanvas/PrivacyModal/Card/Close
13.5 click MainModel/GrownUpsCanvas/GrownUpsPanel/Card/Close
14.5 click Canvas/IconsGrid/Icon-MgPrincessCall-
19.0 click BackCanvas/BackButton
24.0 click Canvas/IconsGrid/Icon-MgValmora-
28.5 click BackCanvas/BackButton
33.5 click Canvas/IconsGrid/Icon-MgBalloonRide-
38.0 click BackCanvas/BackButton
43.0 click Canvas/IconsGrid/Icon-MgSpaceRocket-
47.5 click BackCanvas/BackButton
52.0 down 1100 330
52.1 move 900 330
52.2 move 700 330
52.3 move 500 330
52.4 move 300 330
53.0 up 300 330
54.0 click Canvas/IconsGrid/Icon-MgAnimalBand-
58.5 click BackCanvas/BackButton
63.0 down 1100 330
63.1 move 900 330
63.2 move 700 330
63.3 move 500 330
63.4 move 300 330
64.0 up 300 330
65.0 click Canvas/IconsGrid/Icon-MgColourBubbles-
69.5 click BackCanvas/BackButton
)";

// Served as the remote configuration and then looked for in the log, which shows that the menu
// took the remote order. It also decides where the icons stand: the script drags the row before it
// clicks the last two names here.
constexpr const char* kRemoteOrder =
    "MgSpaceRocket,MgBalloonRide,MgValmora,MgPrincessCall,MgColourBubbles,MgAnimalBand";
// The test looks for the first sentence alone in a dump, as JSON writes a line break in escaped
// form.
constexpr const char* kLivePolicy = "The live privacy policy.\nIt comes from the maker's server.";

std::string readText(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as they were written, for an exact comparison. A file that does
  // not exist gives an empty string, which is how a dump that was never written shows up in the
  // test.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Events an earlier run could not send: the collector gets them while the journey runs.
std::string keptEvents() {
  // Three events do not fit in one batch of two, the size set in the test, so sending them takes
  // more than one request.
  std::string lines;
  for (int i = 0; i < 3; ++i) {
    lines += engine::toJsonLine({engine::AnalyticsChannel::Service,
                                 "earlier-" + std::to_string(i),
                                 {{"n", std::int64_t{i}}}}) +
             "\n";
  }
  return lines;
}

enum class Collector { Fast, Slow, NeverAnswers };

struct Variant {
  const char* name;
  Collector collector;
  // Used by the configuration, page and policy servers; the collector's timing comes from its own
  // field.
  milliseconds serverDelay;
};

// GoogleTest finds this overload by argument type and prints the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Variant& v, std::ostream* out) {
  *out << v.name;
}

class Determinism : public ::testing::TestWithParam<Variant> {
 protected:
  /// One journey; what it wrote: the log, then each dump, one string each.
  std::vector<std::string> journey(const std::vector<std::string>& settings) {
    const std::filesystem::path data = dir.path() / "data";
    // Each journey starts from the same stored data. The wipe has to come before the outbox is
    // written, or it would delete the kept events.
    std::filesystem::remove_all(data);
    dir.write("data/" + std::string(engine::AnalyticsRecorder::kOutboxFile), keptEvents());
    // Without this, a dump missing from the second run would be read from the first run's file and
    // pass as equal.
    std::filesystem::remove_all(dir.path() / "out");
    std::filesystem::create_directories(dir.path() / "out");

    engine::RunOptions options;
    options.headless = true;
    options.seconds = kJourneySeconds;
    // The gate's question depends on the seed, and the script taps fixed keys, so the two have to
    // change together.
    options.seed = 5;
    options.sound = false;
    options.assetRoot = std::filesystem::path(KESTRO_SOURCE_DIR) / "assets";
    options.dataDir = data;
    options.logFile = dir.path() / "out" / "kestro.log";
    // The debug level puts more log lines under the comparison.
    options.logLevel = "debug";
    options.inputScript = dir.write("journey.input", kJourney);
    options.configOverrides = settings;
    // The log goes first in the result, so dump i ends up at i + 1: the moment 12.2 is number 2
    // here and first[3] in the test.
    for (std::size_t i = 0; i < std::size(kDumpMoments); ++i) {
      options.dumps.push_back(
          {kDumpMoments[i], dir.path() / "out" / ("dump-" + std::to_string(i) + ".json")});
    }
    options.screenshots.push_back({kScreenshotMoment, dir.path() / "out" / "policy.png"});
    // An EXPECT, as the ASSERT macros can be used only in functions that return void.
    EXPECT_EQ(engine::runKestro(options, game::registerGameTypes), 0);
    std::vector<std::string> written{readText(*options.logFile)};
    for (const auto& d : options.dumps) written.push_back(readText(d.file));
    // Screenshot and outbox are left in members that the next journey overwrites, so the caller
    // has to copy them in between.
    screenshot = readText(options.screenshots.front().file);
    outboxAtTheEnd = readText(data / engine::AnalyticsRecorder::kOutboxFile);
    return written;
  }

  kestro_test::TempDir dir;
  std::string outboxAtTheEnd;
  std::string screenshot;
};

TEST_P(Determinism, TheJourneyTwiceGivesTheSameDumpsAndLogs) {
  const Variant& v = GetParam();
  kestro_test::TempDir certificates;
  // Declared before the collector, which keeps a pointer to it, so that it is destroyed after the
  // collector.
  kestro_test::TlsTestIdentity identity(certificates.path());
  // The lifetime is set with room to spare, because the same servers have to serve both journeys.
  const kestro_test::HttpTestServerOptions plain{.lifetime = std::chrono::seconds(120)};
  const auto answer = [&](std::string body) {
    return HttpTestReply::slow(200, std::move(body), v.serverDelay);
  };
  // The raw string and the pieces after it join into one JSON object: {"menu_order_kestro":
  // "MgSpaceRocket,..."}.
  HttpTestServer remote(
      {{"/config", answer(std::string(R"({"menu_order_kestro": ")") + kRemoteOrder + "\"}")}},
      plain);
  HttpTestServer page(
      {{"/", answer("<html itemtype=\"http://schema.org/WebPage\"><body></body></html>")}}, plain);
  HttpTestServer maker({{"/assets/privacy-policy.txt", answer(kLivePolicy)}}, plain);
  // The slow answer takes 400 ms, under the analytics timeout of 1 s set below, so those events
  // still count as acknowledged and the outbox ends empty as with the fast one.
  const HttpTestReply collected = v.collector == Collector::NeverAnswers ? HttpTestReply::silence()
                                  : v.collector == Collector::Slow
                                      ? HttpTestReply::slow(200, "", milliseconds(400))
                                      : HttpTestReply::page(200, "");
  HttpTestServer collector({{"/collect", collected}},
                           {.lifetime = std::chrono::seconds(120), .tls = &identity});
  // Both journeys get the same list and the servers stay up between them, so the addresses and
  // ports that may reach the logs are equal as well.
  const std::vector<std::string> settings = {
      "remoteConfigUrl=" + remote.url("/config"),
      "connectivityPage=" + page.url("/"),
      "makerServer=" + maker.url(""),
      "analyticsCollectorUrl=" + collector.url("/collect"),
      "analyticsCaFile=" + identity.caFile().string(),
      "analyticsBatchSize=2",
      "analyticsRetrySeconds=20",
      "analyticsTimeoutSeconds=1",
      "analyticsExitWaitSeconds=1.5",
  };

  const std::vector<std::string> first = journey(settings);
  // These copies have to be taken before the second journey replaces the members.
  const std::string firstOutbox = outboxAtTheEnd;
  const std::string firstScreenshot = screenshot;
  const int firstPosts = collector.requestsSeen();
  const std::vector<std::string> second = journey(settings);

  // An ASSERT, since the loop below uses the first run's size to index the second.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first[0], second[0]) << "the logs differ";
  for (std::size_t i = 1; i < first.size(); ++i) {
    EXPECT_FALSE(first[i].empty()) << "no dump at " << kDumpMoments[i - 1] << " s";
    EXPECT_EQ(first[i], second[i]) << "the dumps at " << kDumpMoments[i - 1] << " s differ";
  }
  EXPECT_EQ(firstOutbox, outboxAtTheEnd);
  EXPECT_FALSE(firstScreenshot.empty());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both images' raw bytes on a failure.
  EXPECT_TRUE(firstScreenshot == screenshot) << "the screenshots differ";
  // requestsSeen() counts over the server's whole life, so two equal journeys have to double the
  // first figure. With 4 posts in the first run it has to read 8 here.
  EXPECT_EQ(collector.requestsSeen(), 2 * firstPosts);

  // The journey went where it should: the remote order, the live policy, every game.
  const std::string& log = first[0];
  // Two runs that both went wrong in the same way would still be equal, so these checks confirm
  // that the journey did what the script meant.
  EXPECT_NE(log.find(std::string("Arranging menu... ") + kRemoteOrder), std::string::npos) << log;
  EXPECT_NE(first[3].find("The live privacy policy."), std::string::npos);
  for (const char* game : {"MgPrincessCall", "MgValmora", "MgBalloonRide", "MgSpaceRocket",
                           "MgAnimalBand", "MgColourBubbles"}) {
    EXPECT_NE(log.find(std::string("Hee-Heeee Icon-") + game + "-"), std::string::npos) << game;
  }
  // Without an answer nothing may be dropped: the session event has to stay in the file. In the
  // other two cases the file is empty or gone, and both read as an empty string.
  if (v.collector == Collector::NeverAnswers) {
    EXPECT_NE(firstOutbox.find("\"session\""), std::string::npos) << "kept for the next run";
  } else {
    EXPECT_EQ(firstOutbox, "") << "every event acknowledged, the session event of the way out too";
  }
}

INSTANTIATE_TEST_SUITE_P(Collectors, Determinism,
                         ::testing::Values(Variant{"Fast", Collector::Fast, milliseconds(0)},
                                           Variant{"Slow", Collector::Slow, milliseconds(300)},
                                           Variant{"NeverAnswers", Collector::NeverAnswers,
                                                   milliseconds(0)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
