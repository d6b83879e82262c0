/*
 * Tests fetching configuration values over HTTP, against a server on a loopback port or with none
 * at all. A fetch reports its outcome through a completion callback, and fetched values replace
 * the defaults only after activateFetched. fetchAndWait turns that callback into a result the test
 * thread can check. The server's reply for /config stages each outcome, and its request count
 * tells a real request from a reuse of earlier values.
 */
#include "engine/platform/http_remote_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "tests/engine/platform/http_test_server.h"

namespace engine {
namespace {

using kestro_test::HttpTestReply;
using kestro_test::HttpTestServer;

/// What one fetch reported, and on which thread.
struct FetchResult {
  // Also what fetchAndWait returns when its wait runs out. Its callers expect Succeeded or Failed,
  // so this value cannot pass for either.
  RemoteFetchStatus status = RemoteFetchStatus::Cancelled;
  std::thread::id thread;
};

// Owns the log and the HTTP client that each config is built with. Configs are locals of the tests
// and so are destroyed before these members.
class RemoteConfigTest : public testing::Test {
 protected:
  RemoteConfigTest() { log.addSink(captured); }

  std::unique_ptr<HttpRemoteConfig> makeConfig(std::string url, double timeoutSeconds = 5) {
    auto config = std::make_unique<HttpRemoteConfig>(
        http, log, HttpRemoteConfigDesc{.url = std::move(url), .timeoutSeconds = timeoutSeconds});
    config->setDefaults({{"menu_order_kestro", "MgPrincessCall,MgValmora"}, {"other", "x"}});
    return config;
  }

  /// Fetches and waits (at most 10 s of wall time) for the completion.
  static FetchResult fetchAndWait(RemoteConfig& config, double cacheExpiration = 0) {
    // The callback shares ownership of the promise, so a completion that arrives after the wait
    // was given up still has a valid promise to write to.
    auto done = std::make_shared<std::promise<FetchResult>>();
    auto answer = done->get_future();
    config.fetch(cacheExpiration, [done](RemoteFetchStatus status) {
      // A second completion would make set_value throw, so this also relies on each fetch
      // completing once.
      done->set_value({status, std::this_thread::get_id()});
    });
    if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the fetch never completed";
      return {};
    }
    return answer.get();
  }

  Log log;
  std::shared_ptr<CaptureSink> captured = std::make_shared<CaptureSink>();
  HttpClient http;
};

// Follows one value through both stages: the default answers after the fetch, the server's value
// after activation. A second activation returns false because nothing was fetched in between.
TEST_F(RemoteConfigTest, AFetchedValueTakesEffectOnceActivatedAndCompletesOnAWorkerThread) {
  HttpTestServer server(
      {{"/config",
        HttpTestReply::page(200, R"({"menu_order_kestro": "MgValmora,MgPrincessCall"})")}});
  auto config = makeConfig(server.url("/config"));
  const FetchResult result = fetchAndWait(*config);
  EXPECT_EQ(result.status, RemoteFetchStatus::Succeeded);
  EXPECT_NE(result.thread, std::this_thread::get_id());
  EXPECT_EQ(config->getString("menu_order_kestro"), "MgPrincessCall,MgValmora")
      << "not active before activateFetched";
  EXPECT_TRUE(config->activateFetched());
  EXPECT_EQ(config->getString("menu_order_kestro"), "MgValmora,MgPrincessCall");
  EXPECT_EQ(config->getString("other"), "x") << "a key the server lacks gives its default";
  EXPECT_EQ(config->getString("unknown"), "");
  EXPECT_FALSE(config->activateFetched()) << "nothing new to activate";
}

// One way a server can fail: the test's name suffix, the reply to send and a piece of the error
// that must be logged.
struct FailingServer {
  const char* name;
  HttpTestReply reply;
  const char* logged;
};

class RemoteConfigFailure : public RemoteConfigTest,
                            public testing::WithParamInterface<FailingServer> {};

TEST_P(RemoteConfigFailure, FailsAndKeepsTheDefaults) {
  HttpTestServer server({{"/config", GetParam().reply}});
  // The short time-out of 0.5 s is for the silent server; the 5 s limit below leaves room for a
  // slow machine.
  auto config = makeConfig(server.url("/config"), 0.5);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(fetchAndWait(*config).status, RemoteFetchStatus::Failed);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5))
      << "the time-out bounds a server that never answers";
  // Activating after a failed fetch must change nothing, even where the server did send a body.
  config->activateFetched();
  EXPECT_EQ(config->getString("menu_order_kestro"), "MgPrincessCall,MgValmora");
  EXPECT_TRUE(captured->contains(LogLevel::Error, GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, RemoteConfigFailure,
    testing::Values(
        FailingServer{"ServerError", HttpTestReply::page(500, "{}"), "500"},
        FailingServer{"NeverAnswers", HttpTestReply::silence(), "fetch failed"},
        FailingServer{"NotJson", HttpTestReply::page(200, "<html>"), "not a JSON object"},
        FailingServer{"NotStrings", HttpTestReply::page(200, R"({"menu_order_kestro": 3})"),
                      "is not a string"}),
    [](const testing::TestParamInfo<FailingServer>& info) { return info.param.name; });

TEST_F(RemoteConfigTest, NoServerListeningFails) {
  auto config =
      makeConfig("http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort()) + "/config");
  // The port was bound and closed again, so the connection itself fails and no HTTP status is
  // involved.
  EXPECT_EQ(fetchAndWait(*config).status, RemoteFetchStatus::Failed);
}

// With no address the callback runs inside fetch, before it returns. That is why plain locals
// captured by reference are enough here, with no promise to wait on.
TEST_F(RemoteConfigTest, WithoutAnAddressTheFetchFailsAtOnce) {
  auto config = makeConfig("");
  bool called = false;
  // Starts as the opposite of the expected status, so the check below proves that the callback
  // wrote it.
  RemoteFetchStatus status = RemoteFetchStatus::Succeeded;
  config->fetch(0, [&](RemoteFetchStatus s) {
    called = true;
    status = s;
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(status, RemoteFetchStatus::Failed);
  EXPECT_TRUE(captured->contains(LogLevel::Warning, "remoteConfigUrl"));
}

TEST_F(RemoteConfigTest, ACacheExpirationOfZeroAlwaysAsksTheServer) {
  HttpTestServer server({{"/config", HttpTestReply::page(200, R"({"other": "y"})")}});
  auto config = makeConfig(server.url("/config"));
  ASSERT_EQ(fetchAndWait(*config, 0).status, RemoteFetchStatus::Succeeded);
  config->activateFetched();
  ASSERT_EQ(fetchAndWait(*config, 0).status, RemoteFetchStatus::Succeeded);
  EXPECT_EQ(server.requestsSeen(), 2);
  // A longer expiration reuses the values just fetched.
  ASSERT_EQ(fetchAndWait(*config, 3600).status, RemoteFetchStatus::Succeeded);
  // Still 2: the third fetch succeeded without a request, because the values are younger than 3600
  // s.
  EXPECT_EQ(server.requestsSeen(), 2);
  config->activateFetched();
  EXPECT_EQ(config->getString("other"), "y");
}

TEST_F(RemoteConfigTest, AFetchStillRunningWhenTheServiceGoesIsCancelled) {
  HttpTestServer server({{"/config", HttpTestReply::silence()}});
  // The 30 s time-out is far beyond the 5 s wait below, so it cannot be what completes the fetch.
  auto config = makeConfig(server.url("/config"), 30);
  auto done = std::make_shared<std::promise<RemoteFetchStatus>>();
  auto answer = done->get_future();
  config->fetch(0, [done](RemoteFetchStatus s) { done->set_value(s); });
  // Destroys the config while its request is pending. The callback must still run, with Cancelled,
  // and it holds its own share of the promise rather than anything of the config.
  config.reset();
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(answer.get(), RemoteFetchStatus::Cancelled);
}

// A time-out of 0 or below once meant none at all: a server that never answered left the
// menu unarranged for good. It is refused with a line naming the setting.
TEST_F(RemoteConfigTest, ATimeOutOfZeroOrBelowIsRefusedAndTheDefaultUsed) {
  // NaN compares false with every number, so a plain "at or below zero" check would let it
  // through; it needs its own case.
  for (const double refused : {0.0, -1.0, std::nan("")}) {
    captured->clear();
    // No fetch starts in this loop, so nothing has to listen at this address; the time-out is
    // judged when the config is built.
    auto config = makeConfig("http://127.0.0.1:1/config", refused);
    EXPECT_EQ(config->timeoutSeconds(), kDefaultRemoteConfigTimeoutSeconds) << refused;
    EXPECT_TRUE(captured->contains(LogLevel::Error, "remoteConfigTimeoutSeconds")) << refused;
  }
  HttpTestServer server({{"/config", HttpTestReply::silence()}});
  auto config = makeConfig(server.url("/config"), 0);
  // Shows the default in use and not merely reported: the server stays silent, and the fetch has
  // to end within fetchAndWait's 10 s.
  EXPECT_EQ(fetchAndWait(*config).status, RemoteFetchStatus::Failed)
      << "the default time-out ends the fetch";
}

}  // namespace
}  // namespace engine
