/*
 * Exercises the analytics recorder from outside, through the files it leaves in a temporary
 * folder, the lines it logs and the request bodies a local test server receives. Events go from
 * record() to a worker, which appends them to the record file and, when a collector is set, to an
 * outbox that is posted in batches. Because that work is asynchronous, a test first waits with
 * settle() or eventually() and only then reads files or requests. Ending a recorder's scope stands
 * for quitting the app, and a second recorder on the same folder stands for the next run, so the
 * first must be destroyed before the second is made.
 */
#include "engine/platform/analytics_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/analytics_service.h"
#include "engine/platform/platform_services_install.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/support/test_engine.h"
#include "tests/support/tls_test_identity.h"

using engine::AnalyticsChannel;
using engine::AnalyticsEvent;
using engine::AnalyticsRecorder;
using engine::AnalyticsRecorderDesc;
using engine::CaptureSink;
using engine::Log;
using kestro_test::HttpTestReply;
using kestro_test::HttpTestServer;
using kestro_test::TempDir;
using kestro_test::TlsTestIdentity;
using Clock = std::chrono::steady_clock;

namespace {

// A file that cannot be opened reads as an empty string, so a caller that must tell a missing file
// from an empty one has to check for existence itself.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parse result is dereferenced unchecked, which relies on validAnalyticsLines handing back
// only lines that parse. Damaged lines therefore show up here as missing names, not as a failure.
std::vector<std::string> eventNames(const std::string& jsonLines) {
  std::vector<std::string> names;
  for (const std::string& line : engine::validAnalyticsLines(jsonLines)) {
    names.push_back(engine::parseAnalyticsLine(line)->name);
  }
  return names;
}

// Returns once the worker has handled everything recorded before the call.
void settle(AnalyticsRecorder& recorder) {
  // ASSERT_EQ returns from this helper alone, so after a time-out the calling test is marked as
  // failed but still runs its remaining lines.
  std::promise<void> done;
  recorder.runOnWorker([&] { done.set_value(); });
  ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

// The condition is evaluated again after the loop, so one that came true during the last sleep
// still counts. It must have no side effects and must stay true once reached: with requestsSeen()
// == 1, a second request arriving between the two evaluations would turn success into failure.
bool eventually(const std::function<bool()>& condition) {
  const auto giveUp = Clock::now() + std::chrono::seconds(8);
  while (!condition() && Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// The channel and the single integer parameter are fixed, so the tests tell these events apart by
// name alone.
AnalyticsEvent named(std::string name) {
  return {AnalyticsChannel::Service, std::move(name), {{"n", std::int64_t{1}}}};
}

// Every event the server received, from all POST bodies in order.
std::vector<std::string> received(const HttpTestServer& server) {
  // Bodies are joined with nothing in between, so this counts on each body ending in a newline;
  // otherwise the last line of one would merge with the first line of the next. Batches the server
  // refused are included as well.
  std::string all;
  for (const auto& r : server.requests()) all += r.body;
  return eventNames(all);
}

// The recorders are locals of the test bodies, so they are destroyed before the log and the
// temporary folder they use.
class AnalyticsRecorderTest : public ::testing::Test {
 protected:
  AnalyticsRecorderTest() { log.addSink(capture); }
  // Only the folder is set. Without a collector URL the recorder writes the record file and
  // creates no outbox.
  AnalyticsRecorderDesc desc() const { return {.folder = data.path()}; }
  std::filesystem::path record() const { return data.path() / AnalyticsRecorder::kRecordFile; }
  std::filesystem::path outbox() const { return data.path() / AnalyticsRecorder::kOutboxFile; }

  TempDir data;
  Log log;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST_F(AnalyticsRecorderTest, AppendsEveryEventAsALineMarkedWithItsChannel) {
  AnalyticsRecorder recorder(desc(), log);
  recorder.record({AnalyticsChannel::Service, "session", {{"time", 3.5}}});
  recorder.record({AnalyticsChannel::Engine, "minigame", {{"name", "MgValmora"}}});
  // The worker writes the lines, so the file may still be short until settle() returns.
  settle(recorder);
  const auto lines = engine::validAnalyticsLines(readFile(record()));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(engine::parseAnalyticsLine(lines[0])->channel, AnalyticsChannel::Service);
  EXPECT_EQ(engine::parseAnalyticsLine(lines[1])->channel, AnalyticsChannel::Engine);
  EXPECT_EQ(eventNames(readFile(record())), (std::vector<std::string>{"session", "minigame"}));
  EXPECT_FALSE(std::filesystem::exists(outbox())) << "no collector, nothing to keep for one";
}

TEST_F(AnalyticsRecorderTest, KeepsTheRecordWithinItsSizeByRotatingTheOldestAway) {
  AnalyticsRecorderDesc d = desc();
  // Two files of 600 bytes hold 1200 bytes, or 30 bytes for each of the 40 events. A line is
  // longer than that with its channel and event name alone, so the oldest events have to go.
  d.maxFileBytes = 600;
  {
    AnalyticsRecorder recorder(d, log);
    for (int i = 0; i < 40; ++i) recorder.record(named("event-" + std::to_string(i)));
    settle(recorder);
  }
  const auto rotated = data.path() / AnalyticsRecorder::kRotatedFile;
  EXPECT_LE(std::filesystem::file_size(record()), 600u);
  EXPECT_LE(std::filesystem::file_size(rotated), 600u);
  const auto newest = eventNames(readFile(record()));
  const auto older = eventNames(readFile(rotated));
  ASSERT_FALSE(newest.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(newest.back(), "event-39");
  // No event may be lost at the seam between the files. If the record holds four events, 36 to 39,
  // the rotated file must end with event-35, which is 39 - 4.
  EXPECT_EQ(older.back(), "event-" + std::to_string(39 - static_cast<int>(newest.size())));
  EXPECT_NE(older.front(), "event-0") << "the oldest file was rotated away";
  // Exactly the record and one rotated file may remain; a third name would mean that older
  // generations pile up.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
    files += entry.path().filename().string().starts_with("analytics") ? 1 : 0;
  }
  EXPECT_EQ(files, 2);
}

TEST_F(AnalyticsRecorderTest, DropsParametersThatNameADeviceIdentifierAndNeverLogsTheirValue) {
  AnalyticsRecorder recorder(desc(), log);
  // The identifiers come in both snake_case and camelCase, with a harmless parameter between them
  // to show that only the matching ones are removed and the event itself survives.
  recorder.record({AnalyticsChannel::Service,
                   "open",
                   {{"push_token", "tok-SECRET-123"},
                    {"time", 1.0},
                    {"advertisingId", "ad-SECRET-456"},
                    {"deviceId", "dev-SECRET-789"}}});
  settle(recorder);
  const std::string text = readFile(record());
  // Each forbidden value contains SECRET, so a single search covers all three, here in the file
  // and below in the log. The parameter's name may be logged, its value may not.
  EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
  const auto event = engine::parseAnalyticsLine(engine::validAnalyticsLines(text).at(0));
  ASSERT_EQ(event->parameters.size(), 1u);
  EXPECT_EQ(event->parameters[0].name, "time");
  EXPECT_TRUE(capture->contains(engine::LogLevel::Warning, "push_token"));
  EXPECT_FALSE(capture->contains("SECRET"));
}

TEST_F(AnalyticsRecorderTest, RefusesAPlainHttpCollectorAndKeepsTheEventsOnTheDevice) {
  HttpTestServer server({{"/collect", HttpTestReply::page(200, "")}});
  AnalyticsRecorderDesc d = desc();
  d.collectorUrl = server.url("/collect");
  AnalyticsRecorder recorder(d, log);
  EXPECT_FALSE(recorder.sendsToCollector());
  EXPECT_TRUE(capture->contains(engine::LogLevel::Error, "not https://"));
  recorder.record(named("a"));
  settle(recorder);
  // An absence cannot be polled for, so a request sent by mistake gets 100 ms to reach the server
  // before the count is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(server.requestsSeen(), 0);
  EXPECT_EQ(eventNames(readFile(record())), std::vector<std::string>{"a"});
}

class AnalyticsCollectorTest : public AnalyticsRecorderTest {
 protected:
  // The short times let failures and retries happen within a test: a silent collector fails after
  // 0.3 s and the next try follows 0.05 s later. Tests that must hold the recorder in one state
  // raise these values. The CA file is what makes the test server's certificate acceptable.
  AnalyticsRecorderDesc collecting(int port) const {
    AnalyticsRecorderDesc d = desc();
    d.collectorUrl = "https://127.0.0.1:" + std::to_string(port) + "/collect";
    d.caFile = identity.caFile().string();
    d.batchSize = 2;
    d.retrySeconds = 0.05;
    d.requestTimeoutSeconds = 0.3;
    return d;
  }
  // A given port lets a server appear at an address that a recorder already holds. The options
  // point at the fixture's identity, so the server must not outlive the fixture.
  kestro_test::HttpTestServerOptions serving(int port = 0) const {
    return {.lifetime = std::chrono::seconds(20), .tls = &identity, .port = port};
  }

  // Declared before the identity, which is built from this folder's path and so has to be
  // constructed after it and destroyed before it.
  TempDir certificates;
  TlsTestIdentity identity{certificates.path()};
};

TEST_F(AnalyticsCollectorTest, PostsTheEventsInOrderInBatchesAndEmptiesTheOutbox) {
  HttpTestServer server({{"/collect", HttpTestReply::page(200, "")}}, serving());
  AnalyticsRecorder recorder(collecting(server.port()), log);
  ASSERT_TRUE(recorder.sendsToCollector());
  // Five events at two per batch need at least three requests, which tests the order across
  // batches as well as inside one.
  for (const char* name : {"a", "b", "c", "d", "e"}) recorder.record(named(name));
  ASSERT_TRUE(eventually([&] { return received(server).size() == 5; })) << received(server).size();
  EXPECT_EQ(received(server), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  for (const auto& r : server.requests()) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_LE(eventNames(r.body).size(), 2u);
  }
  // The server notes a body before the recorder has handled the answer, so the outbox may outlive
  // the fifth event for a moment and is polled for.
  EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(outbox()); }));
}

// How the collector is unavailable at first.
enum class Outage { NothingListens, AnswersServerError, NeverAnswers };

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the fixture's own.
class AnalyticsCollectorOutage : public AnalyticsCollectorTest,
                                 public ::testing::WithParamInterface<Outage> {};

TEST_P(AnalyticsCollectorOutage, LosesNothingAndSendsTheBatchWhenTheCollectorIsBack) {
  // The port is chosen before any server exists, because the recorder needs its URL from the
  // start, even in the case where nothing listens yet.
  const int port = HttpTestServer::unusedPort();
  std::unique_ptr<HttpTestServer> server;
  if (GetParam() == Outage::AnswersServerError) {
    server = std::make_unique<HttpTestServer>(
        std::map<std::string, HttpTestReply>{{"/collect", HttpTestReply::page(500, "")}},
        serving(port));
  } else if (GetParam() == Outage::NeverAnswers) {
    server = std::make_unique<HttpTestServer>(
        std::map<std::string, HttpTestReply>{{"/collect", HttpTestReply::silence()}},
        serving(port));
  }
  AnalyticsRecorder recorder(collecting(port), log);
  for (const char* name : {"a", "b", "c"}) recorder.record(named(name));
  settle(recorder);
  // Events stay in the outbox while their batch is being tried, so all three are on disk although
  // the sending has already begun or failed.
  EXPECT_EQ(eventNames(readFile(outbox())), (std::vector<std::string>{"a", "b", "c"}));
  // Let it fail at least twice; a single warning covers the outage.
  if (server) {
    ASSERT_TRUE(eventually([&] { return server->requestsSeen() >= 2; }));
  } else {
    // With nobody listening there is no request count to poll. At 0.05 s between tries, 200 ms
    // leaves room for about four refused connections.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(capture->contains(engine::LogLevel::Warning, "kept"));
  EXPECT_EQ(capture->count(engine::LogLevel::Warning, "collector"), 1);
  // Recorded during the outage, so it must queue behind the three that already wait.
  recorder.record(named("d"));

  if (server) {
    // The running server changes its answer in place, keeping the port and the list of requests
    // seen so far.
    server->setReply("/collect", HttpTestReply::page(200, ""));
  } else {
    server = std::make_unique<HttpTestServer>(
        std::map<std::string, HttpTestReply>{{"/collect", HttpTestReply::page(200, "")}},
        serving(port));
  }
  // Bodies of the refused tries count too: the last four events seen are the delivery.
  const auto delivered = [&] { return received(*server); };
  ASSERT_TRUE(eventually([&] {
    const auto names = delivered();
    return std::find(names.begin(), names.end(), "d") != names.end();
  }));
  const auto names = delivered();
  // With two refused tries the server sees a b, a b, a b, c d, and the last four names are the
  // delivery. Going back four is in range once "d" is present, since the batch with "d" is sent
  // only after the earlier events were accepted.
  std::vector<std::string> lastDelivery(names.end() - 4, names.end());
  EXPECT_EQ(lastDelivery, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(outbox()); }));
}

INSTANTIATE_TEST_SUITE_P(Outages, AnalyticsCollectorOutage,
                         ::testing::Values(Outage::NothingListens, Outage::AnswersServerError,
                                           Outage::NeverAnswers),
                         [](const auto& info) {
                           // The last enumerator breaks out to the final return, so the lambda
                           // returns a string on every path.
                           switch (info.param) {
                             case Outage::NothingListens:
                               return std::string("NothingListens");
                             case Outage::AnswersServerError:
                               return std::string("AnswersServerError");
                             case Outage::NeverAnswers:
                               break;
                           }
                           return std::string("NeverAnswers");
                         });

TEST_F(AnalyticsCollectorTest, SendsWhatAnEarlierRunCouldNotSendFirst) {
  const int port = HttpTestServer::unusedPort();
  {
    // Nothing listens on the port yet, so the event can only end up in the outbox. The scope ends
    // this run before the server starts.
    AnalyticsRecorder firstRun(collecting(port), log);
    firstRun.record(named("before-quit"));
    settle(firstRun);
  }
  HttpTestServer server({{"/collect", HttpTestReply::page(200, "")}}, serving(port));
  AnalyticsRecorder secondRun(collecting(port), log);
  secondRun.record(named("after-start"));
  ASSERT_TRUE(eventually([&] { return received(server).size() == 2; }));
  // What the outbox held goes ahead of events recorded after the start, even though both are
  // waiting in the second run.
  EXPECT_EQ(received(server), (std::vector<std::string>{"before-quit", "after-start"}));
}

TEST_F(AnalyticsCollectorTest, KeepsTheUnsentEventsWithinTheirBoundDroppingTheOldest) {
  AnalyticsRecorderDesc d = collecting(HttpTestServer::unusedPort());
  // Twenty lines of well over 20 bytes each cannot fit into 400 bytes, so the bound has to drop
  // some.
  d.maxOutboxBytes = 400;
  // A retry due after 60 s falls outside the test, which keeps repeated tries out of the picture.
  d.retrySeconds = 60;
  AnalyticsRecorder recorder(d, log);
  for (int i = 0; i < 20; ++i) recorder.record(named("event-" + std::to_string(i)));
  settle(recorder);
  EXPECT_LE(std::filesystem::file_size(outbox()), 400u);
  const auto kept = eventNames(readFile(outbox()));
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), "event-19");
  EXPECT_TRUE(capture->contains(engine::LogLevel::Warning, "oldest are dropped"));
  // The outbox bound applies to the unsent copy alone; the record has its own limit, and at its
  // default 20 lines stay in one file.
  EXPECT_EQ(eventNames(readFile(record())).size(), 20u) << "the record keeps them all";
}

TEST_F(AnalyticsCollectorTest, QuittingDuringAPostThatNeverEndsIsPromptAndKeepsTheBatch) {
  HttpTestServer server({{"/collect", HttpTestReply::silence()}}, serving());
  AnalyticsRecorderDesc d = collecting(server.port());
  // With a 30 s time-out, only the recorder's shutdown can end the post within the 5 s allowed
  // below.
  d.requestTimeoutSeconds = 30;
  const auto start = Clock::now();
  {
    AnalyticsRecorder recorder(d, log);
    recorder.record(named("session"));
    // The scope may end only once the post is under way, otherwise the destructor would not meet a
    // request in flight.
    ASSERT_TRUE(eventually([&] { return server.requestsSeen() == 1; }));
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5.0);
  EXPECT_EQ(eventNames(readFile(outbox())), std::vector<std::string>{"session"});
}

TEST(AnalyticsService, FramesKeepComingWhileTheCollectorNeverAnswers) {
  TempDir certificates;
  TlsTestIdentity identity(certificates.path());
  HttpTestServer server({{"/collect", HttpTestReply::silence()}},
                        {.lifetime = std::chrono::seconds(20), .tls = &identity});
  kestro_test::TestEngine t;
  t->config().set("analyticsCollectorUrl", server.url("/collect"));
  t->config().set("analyticsCaFile", identity.caFile().string());
  // A frame that waited for the collector would stall for up to 30 s, so a blocking call could not
  // go unnoticed.
  t->config().set("analyticsTimeoutSeconds", "30");
  engine::installPlatformServices(*t);
  auto& analytics = engine::require(t->service<engine::AnalyticsService>(), "analytics");
  auto& channel = engine::require(t->service<engine::EngineAnalytics>(), "engine analytics");
  // Each frame records one event on either channel, so 120 frames must give 240 lines in the
  // record.
  for (int frame = 0; frame < 120; ++frame) {
    analytics.logEvent("tick", {{"frame", std::int64_t{frame}}});
    channel.customEvent("engine-tick", {});
    t->step();
  }
  EXPECT_EQ(t->time().frameCount(), 120u);
  // The frames can finish before the worker has connected or written everything, so both the
  // request and the lines are waited for.
  ASSERT_TRUE(eventually([&] { return server.requestsSeen() >= 1; }));
  ASSERT_TRUE(eventually([&] {
    return eventNames(readFile(t.data().path() / AnalyticsRecorder::kRecordFile)).size() == 240;
  }));
}

TEST(AnalyticsService, TheDependencyCheckAnswersAvailableFromAWorkerThread) {
  kestro_test::TestEngine t;
  engine::installPlatformServices(*t);
  std::promise<std::pair<engine::DependencyStatus, std::thread::id>> answer;
  t->service<engine::AnalyticsService>()->checkAndFixDependencies([&](engine::DependencyStatus s) {
    // The callback runs on another thread, so the promise carries the status and that thread's id
    // back for the test thread to compare.
    answer.set_value({s, std::this_thread::get_id()});
  });
  auto future = answer.get_future();
  // Checked before get(), which would block forever if the callback never came.
  ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  const auto [status, thread] = future.get();
  EXPECT_EQ(status, engine::DependencyStatus::Available);
  EXPECT_EQ(engine::dependencyStatusName(status), "available");
  EXPECT_NE(thread, std::this_thread::get_id());
}

}  // namespace

namespace {

TEST_F(AnalyticsCollectorTest, AKeptOutboxDropsItsDamagedLinesNamingTheFirst) {
  {
    // The inner scope closes the stream, so both lines are on disk before the recorder opens the
    // file. The second line is valid JSON whose event is a number, so it fails on its type and not
    // on its syntax.
    std::ofstream out(outbox(), std::ios::binary);
    out << engine::toJsonLine(named("kept")) << "\n"
        << R"({"channel":"service","event":5,"params":[]})"
        << "\n";
  }
  AnalyticsRecorderDesc d = collecting(HttpTestServer::unusedPort());
  d.retrySeconds = 60;
  AnalyticsRecorder recorder(d, log);
  settle(recorder);
  EXPECT_TRUE(capture->contains(
      engine::LogLevel::Warning,
      "1 damaged lines of \"" + outbox().string() +
          "\" are dropped; the first, line 2: /event: expected a string, got the integer 5"));
  // The outbox on disk is rewritten without the damaged line, so the next run will not meet it
  // again.
  EXPECT_EQ(eventNames(readFile(outbox())), std::vector<std::string>{"kept"});
}

enum class OddOutbox { Folder, Fifo };

class AnalyticsOddOutbox : public AnalyticsCollectorTest,
                           public ::testing::WithParamInterface<OddOutbox> {};

// A FIFO used to block the worker until a writer came; a folder read as nothing.
TEST_P(AnalyticsOddOutbox, IsMovedAsideWithAWarningAndNewEventsStillWait) {
  if (GetParam() == OddOutbox::Folder) {
    // The entry inside makes the folder non-empty, so a plain remove would fail and only a rename
    // can free the name.
    std::filesystem::create_directories(outbox() / "inside");
  } else {
    ASSERT_EQ(::mkfifo(outbox().c_str(), 0600), 0);
  }
  AnalyticsRecorderDesc d = collecting(HttpTestServer::unusedPort());
  d.retrySeconds = 60;
  AnalyticsRecorder recorder(d, log);
  recorder.record(named("after"));
  settle(recorder);
  EXPECT_TRUE(capture->contains(engine::LogLevel::Warning,
                                "\"" + outbox().string() + "\" is not read: it is"));
  EXPECT_TRUE(std::filesystem::exists(outbox().string() + ".unreadable"));
  // The old name now belongs to a regular file. Had the FIFO stayed in place, this read would
  // itself block waiting for a writer.
  EXPECT_EQ(eventNames(readFile(outbox())), std::vector<std::string>{"after"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnalyticsOddOutbox,
                         ::testing::Values(OddOutbox::Folder, OddOutbox::Fifo),
                         [](const auto& info) {
                           return std::string(info.param == OddOutbox::Folder ? "Folder" : "Fifo");
                         });

enum class OddRecord { Fifo, Folder, LinkToADevice };

class AnalyticsOddRecord : public AnalyticsRecorderTest,
                           public ::testing::WithParamInterface<OddRecord> {};

// A FIFO in place of the record used to hang the app at exit: the worker waited for a
// reader to open it, and the way out waited for the worker.
TEST_P(AnalyticsOddRecord, IsMovedAsideAndTheRecordStartsAfresh) {
  if (GetParam() == OddRecord::Fifo) {
    ASSERT_EQ(::mkfifo(record().c_str(), 0600), 0);
  } else if (GetParam() == OddRecord::Folder) {
    std::filesystem::create_directories(record() / "inside");
  } else {
    // Writes through this link would succeed and vanish, so opening without an error does not
    // prove that the record is a real file.
    std::filesystem::create_symlink("/dev/null", record());
  }
  const auto start = Clock::now();
  {
    AnalyticsRecorder recorder(desc(), log);
    recorder.record(named("kept"));
    settle(recorder);
    EXPECT_EQ(eventNames(readFile(record())), std::vector<std::string>{"kept"});
  }
  // Measured after the scope, so the bound covers the destructor's wait for the worker too.
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5.0);
  // symlink_status looks at the moved entry itself, while exists() on the path would follow the
  // link and report on /dev/null.
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::symlink_status(record().string() + ".not-a-file")));
  EXPECT_EQ(capture->count(engine::LogLevel::Warning, "is not a regular file; it is moved aside"),
            1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnalyticsOddRecord,
                         ::testing::Values(OddRecord::Fifo, OddRecord::Folder,
                                           OddRecord::LinkToADevice),
                         [](const auto& info) {
                           switch (info.param) {
                             case OddRecord::Fifo:
                               return std::string("Fifo");
                             case OddRecord::Folder:
                               return std::string("Folder");
                             case OddRecord::LinkToADevice:
                               break;
                           }
                           return std::string("LinkToADevice");
                         });

// The event of the way out used to be sent again at the next run: the recorder stopped
// before it read the collector's answer. Now the answer is waited for, a bounded time.
TEST_F(AnalyticsCollectorTest, AnEventAcknowledgedOnTheWayOutIsNotSentAgain) {
  const int port = HttpTestServer::unusedPort();
  HttpTestServer server(
      {{"/collect", HttpTestReply::slow(200, "", std::chrono::milliseconds(300))}}, serving(port));
  AnalyticsRecorderDesc d = collecting(port);
  d.requestTimeoutSeconds = 5;
  {
    AnalyticsRecorder firstRun(d, log);
    // There is no settle() here: the destructor has to send the event and then wait about 300 ms
    // for the answer.
    firstRun.record(named("session"));
  }
  // Read without polling, because the destructor returns only after the acknowledgement, well
  // within the default exit wait.
  EXPECT_EQ(received(server), std::vector<std::string>{"session"});
  EXPECT_FALSE(std::filesystem::exists(outbox()));
  {
    AnalyticsRecorder secondRun(d, log);
    // The second run has loaded any leftover by now, and its own exit gives a repeated post time
    // to arrive before the check.
    settle(secondRun);
  }
  EXPECT_EQ(received(server), std::vector<std::string>{"session"});
}

// The wait on the way out is bounded: a collector that never answers keeps the batch for
// the next run and the app still closes within the bound.
TEST_F(AnalyticsCollectorTest, TheWayOutWaitsForTheCollectorAtMostTheExitWait) {
  HttpTestServer server({{"/collect", HttpTestReply::silence()}}, serving());
  AnalyticsRecorderDesc d = collecting(server.port());
  d.requestTimeoutSeconds = 30;
  d.exitWaitSeconds = 0.5;
  const auto start = Clock::now();
  {
    AnalyticsRecorder recorder(d, log);
    recorder.record(named("session"));
  }
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  // The lower bound shows that the exit really waited, with a little slack under 0.5 s; the upper
  // one shows that it did not sit out the 30 s time-out.
  EXPECT_GE(took, 0.4);
  EXPECT_LT(took, 3.0);
  EXPECT_EQ(eventNames(readFile(outbox())), std::vector<std::string>{"session"});
  EXPECT_TRUE(capture->contains("not acknowledged yet; they are kept for the next run"));
}

// On game time the worker moves only within the frames' pumps: a refused batch is tried
// again in the first frame whose time reaches its answer's frame plus the retry seconds,
// however fast the wall clock runs.
TEST_F(AnalyticsCollectorTest, OnGameTimeARetryComesInTheFrameTheRetrySecondsEnd) {
  HttpTestServer server({{"/collect", HttpTestReply::page(500, "")}}, serving());
  AnalyticsRecorderDesc d = collecting(server.port());
  d.onGameTime = true;
  d.latencySeconds = 0.1;
  d.retrySeconds = 1;
  // No wait at exit, so the destructor does not linger over the answer to the retry.
  d.exitWaitSeconds = 0;
  AnalyticsRecorder recorder(d, log);
  recorder.record(named("a"));
  // Ticks are computed from the frame number each time, so rounding does not add up: frame 66 is
  // 66 / 60 = 1.1 s.
  const auto frameTicks = [](int frame) { return engine::ticksFromSeconds(frame / 60.0); };
  recorder.pumpAt(frameTicks(0));
  // The first post has to reach the server in real time before game time moves on.
  ASSERT_TRUE(eventually([&] { return server.requestsSeen() == 1; }));
  // The answer lands at 0.1 s (frame 6); the retry is due at 1.1 s (frame 66).
  for (int frame = 1; frame < 66; ++frame) recorder.pumpAt(frameTicks(frame));
  // Real time passes without a pump, which shows that the wall clock alone does not trigger the
  // retry.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(server.requestsSeen(), 1) << "no retry before its frame";
  EXPECT_EQ(capture->count(engine::LogLevel::Warning, "answered HTTP 500"), 1);
  recorder.pumpAt(frameTicks(66));
  EXPECT_TRUE(eventually([&] { return server.requestsSeen() == 2; }));
}

TEST(AnalyticsRecorderDesc, ClampsSizesAndDurationsFromTheAppSettings) {
  Log log;
  engine::AppConfig config(log);
  // 1e300 is far beyond what size_t can hold, so it has to be limited before the conversion. It
  // becomes 2^30 bytes, -5 rises to 1024, and both durations stop at 24 * 3600 = 86400 s.
  config.loadJsonText(R"({"analyticsMaxFileBytes": 1e300, "analyticsMaxOutboxBytes": -5,
                          "analyticsRetrySeconds": 1e300, "analyticsTimeoutSeconds": 1e300})",
                      "config.json");
  const AnalyticsRecorderDesc d = AnalyticsRecorderDesc::fromConfig(config, "/tmp");
  EXPECT_EQ(d.maxFileBytes, std::size_t{1} << 30);
  EXPECT_EQ(d.maxOutboxBytes, 1024u);
  EXPECT_EQ(d.retrySeconds, 24 * 3600.0);
  EXPECT_EQ(d.requestTimeoutSeconds, 24 * 3600.0);
}

}  // namespace
