/*
 * Tests the HTTP client against a small server on this machine. Blocking calls return a whole
 * response, while async ones return a request that is polled with isDone() until its text or error
 * is ready. The cases cover statuses, redirects, size and time limits, TLS and cancellation by
 * destroying the client. The last group runs the client on a game clock moved by hand, where the
 * frame in which an answer appears depends on game time and not on the server's speed.
 */
#include "engine/platform/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "tests/engine/platform/http_test_server.h"
#include "tests/support/test_engine.h"
#include "tests/support/tls_test_identity.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using kestro_test::HttpTestReply;
using kestro_test::HttpTestServer;
using SteadyTime = std::chrono::steady_clock;

namespace {

// Polls a request the way the main thread does, giving up after a few seconds.
bool waitDone(const HttpRequest& request) {
  // The deadline turns a request that never ends into a failed assertion in the caller instead of
  // a hung test.
  const auto giveUp = SteadyTime::now() + std::chrono::seconds(5);
  while (!request.isDone() && SteadyTime::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return request.isDone();
}

double wallSecondsSince(SteadyTime::time_point start) {
  return std::chrono::duration<double>(SteadyTime::now() - start).count();
}

struct StatusCase {
  int status;
  bool ok;
};

class HttpClientStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(HttpClientStatus, ReportsTheStatusAndKeepsTheBody) {
  HttpTestServer server({{"/page", HttpTestReply::page(GetParam().status, "hello")}});
  HttpClient http;
  const HttpResponse r = http.get(server.url("/page"), {.timeoutSeconds = 5});
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.ok, GetParam().ok);
  EXPECT_EQ(r.body, "hello");
  if (GetParam().ok) {
    EXPECT_EQ(r.error, "");
  } else {
    // A status outside the 2xx range is an answer, not a transport failure: the body is kept,
    // while the error names both the status and the address.
    EXPECT_NE(r.error.find(std::to_string(GetParam().status)), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(server.url("/page")), std::string::npos) << r.error;
  }
}

// 299 is the upper edge of the range that counts as success.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpClientStatus,
                         ::testing::Values(StatusCase{200, true}, StatusCase{201, true},
                                           StatusCase{299, true}, StatusCase{404, false},
                                           StatusCase{500, false}));

TEST(HttpClient, FollowsRedirectsToTheFinalPage) {
  HttpTestServer server({{"/old", HttpTestReply::redirect(302, "/new")},
                         {"/new", HttpTestReply::page(200, "moved")}});
  HttpClient http;
  const HttpResponse r = http.get(server.url("/old"), {.timeoutSeconds = 5});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "moved");
}

TEST(HttpClient, StopsReadingAtMaxBodyBytesAndStillSucceeds) {
  HttpTestServer server({{"/big", HttpTestReply::page(200, std::string(100000, 'x'))},
                         {"/exact", HttpTestReply::page(200, "12345")}});
  HttpClient http;
  // Reaching the cap is a success: 80 of the 100000 bytes are kept and truncated is set. The
  // second page is exactly as long as its cap of 5, and an exact fit must not be flagged.
  const HttpResponse big = http.get(server.url("/big"), {.timeoutSeconds = 5, .maxBodyBytes = 80});
  EXPECT_TRUE(big.ok) << big.error;
  EXPECT_EQ(big.body, std::string(80, 'x'));
  EXPECT_TRUE(big.truncated);
  const HttpResponse exact =
      http.get(server.url("/exact"), {.timeoutSeconds = 5, .maxBodyBytes = 5});
  EXPECT_TRUE(exact.ok) << exact.error;
  EXPECT_EQ(exact.body, "12345");
  EXPECT_FALSE(exact.truncated);
}

TEST(HttpClient, GivesUpOnAServerThatNeverAnswersAtTheTimeOut) {
  HttpTestServer server({{"/silent", HttpTestReply::silence()}});
  HttpClient http;
  const auto start = SteadyTime::now();
  const HttpResponse r = http.get(server.url("/silent"), {.timeoutSeconds = 0.3});
  // The server holds the connection for 10 s: only the time-out can end the wait early.
  EXPECT_LT(wallSecondsSince(start), 5.0);
  EXPECT_FALSE(r.ok);
  // Status 0 means that no HTTP answer arrived, which sets a time-out apart from an error page.
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find(server.url("/silent")), std::string::npos) << r.error;
  EXPECT_EQ(server.requestsSeen(), 1);
}

TEST(HttpClient, FailsWithAnErrorWhenNothingListens) {
  HttpClient http;
  // The port has no listener, so the connection is refused and the request ends with an error that
  // names the address.
  const std::string url = "http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort()) + "/";
  const HttpResponse r = http.get(url, {.timeoutSeconds = 2});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error.find(url), std::string::npos) << r.error;
}

TEST(HttpClient, RefusesAddressesThatAreNotHttpOrHttps) {
  HttpClient http;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "not a url"}) {
    const HttpResponse r = http.get(url, {.timeoutSeconds = 2});
    EXPECT_FALSE(r.ok) << url;
    EXPECT_EQ(r.body, "") << url;
    EXPECT_FALSE(r.error.empty()) << url;
  }
}

TEST(HttpClient, RefusesARedirectToAFile) {
  // The first address is plain http, so the scheme has to be checked again for the target of the
  // redirect.
  HttpTestServer server({{"/evil", HttpTestReply::redirect(302, "file:///etc/hostname")}});
  HttpClient http;
  const HttpResponse r = http.get(server.url("/evil"), {.timeoutSeconds = 5});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.body.find("localhost"), std::string::npos);
}

TEST(HttpClient, AnAsyncRequestIsPolledUntilDone) {
  HttpTestServer server({{"/policy", HttpTestReply::page(200, "policy text")},
                         {"/broken", HttpTestReply::page(500, "oops")}});
  HttpClient http;
  auto good = http.getAsync(server.url("/policy"));
  auto bad = http.getAsync(server.url("/broken"), {.timeoutSeconds = 5});
  ASSERT_TRUE(waitDone(*good));
  ASSERT_TRUE(waitDone(*bad));
  EXPECT_EQ(good->error(), "");
  EXPECT_EQ(good->text(), "policy text");
  EXPECT_NE(bad->error().find("500"), std::string::npos) << bad->error();
  // A failed request still offers the body the server sent along with its error status.
  EXPECT_EQ(bad->text(), "oops");
}

TEST(HttpClient, AnAsyncRequestReadsAsRunningUntilItEnds) {
  HttpTestServer server({{"/silent", HttpTestReply::silence()}});
  HttpClient http;
  auto request = http.getAsync(server.url("/silent"), {.timeoutSeconds = 0.3});
  // The server stays silent for the 0.3 s time-out, so right after the start the request must read
  // as running, with an empty error.
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->error(), "");
  ASSERT_TRUE(waitDone(*request));
  EXPECT_FALSE(request->error().empty());
}

TEST(HttpClient, DestroyingTheClientEndsItsRunningRequestsPromptly) {
  HttpTestServer server({{"/silent", HttpTestReply::silence()}});
  // Declared outside the scope, because the request is inspected after its client is gone.
  std::shared_ptr<HttpRequest> request;
  const auto start = SteadyTime::now();
  {
    HttpClient http;
    request = http.getAsync(server.url("/silent"));  // no time-out of its own
    const auto seen = SteadyTime::now() + std::chrono::seconds(5);
    // Waits until the server has seen the request, so that the destructor cancels one in flight
    // and not one still starting.
    while (server.requestsSeen() == 0 && SteadyTime::now() < seen) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  EXPECT_LT(wallSecondsSince(start), 5.0);
  // Checked without polling: by the time the destructor returns, the request must be marked as
  // done.
  ASSERT_TRUE(request->isDone());
  EXPECT_NE(request->error().find("cancelled"), std::string::npos) << request->error();
}

}  // namespace

namespace {

using kestro_test::HttpTestServerOptions;
using kestro_test::TempDir;
using kestro_test::TlsTestIdentity;

TEST(HttpClientPost, SendsTheBodyWithItsContentType) {
  HttpTestServer server({{"/events", HttpTestReply::page(200, "thanks")}});
  HttpClient http;
  // Two lines with their newlines, compared byte for byte below, show that the body is sent
  // unaltered.
  const std::string body = "{\"a\":1}\n{\"b\":2}\n";
  const HttpResponse r =
      http.post(server.url("/events"), body, "application/x-ndjson", {.timeoutSeconds = 5});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "thanks");
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/events");
  EXPECT_EQ(seen[0].body, body);
  EXPECT_NE(seen[0].head.find("Content-Type: application/x-ndjson"), std::string::npos)
      << seen[0].head;
}

TEST(HttpClientPost, ReportsAServerErrorAsAFailureNamingThePost) {
  HttpTestServer server({{"/events", HttpTestReply::page(500, "down")}});
  HttpClient http;
  auto request = http.postAsync(server.url("/events"), "x", "text/plain", {.timeoutSeconds = 5});
  ASSERT_TRUE(waitDone(*request));
  const HttpResponse r = request->response();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 500);
  EXPECT_NE(r.error.find("POST " + server.url("/events")), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("500"), std::string::npos) << r.error;
}

TEST(HttpClientPost, NeverFollowsARedirectWithTheBody) {
  // 307 tells a client to repeat the same method and body at the new address, so following it
  // would hand the body to another place. The 307 comes back as a failure instead, and the second
  // page is never requested.
  HttpTestServer server({{"/events", HttpTestReply::redirect(307, "/elsewhere")},
                         {"/elsewhere", HttpTestReply::page(200, "")}});
  HttpClient http;
  const HttpResponse r =
      http.post(server.url("/events"), "secret", "text/plain", {.timeoutSeconds = 5});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 307);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].path, "/events");
}

TEST(HttpClientPost, ReachesAnHttpsServerThroughTheGivenCertificateAuthority) {
  TempDir folder;
  TlsTestIdentity identity(folder.path());
  HttpTestServer server({{"/events", HttpTestReply::page(200, "ok")}}, {.tls = &identity});
  HttpClient http;
  // With httpsOnly set as well, this shows that the option lets an https address through.
  const HttpResponse r =
      http.post(server.url("/events"), "over tls", "text/plain",
                {.timeoutSeconds = 5, .caFile = identity.caFile().string(), .httpsOnly = true});
  EXPECT_TRUE(r.ok) << r.error;
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, "over tls");
}

TEST(HttpClientPost, RefusesAnHttpsServerWhoseCertificateIsNotTrusted) {
  TempDir folder;
  TlsTestIdentity identity(folder.path());
  HttpTestServer server({{"/events", HttpTestReply::page(200, "ok")}}, {.tls = &identity});
  HttpClient http;
  // The same server as in the test above but without its CA file: the TLS handshake fails, so no
  // HTTP request is made and the status stays 0.
  const HttpResponse r =
      http.post(server.url("/events"), "over tls", "text/plain", {.timeoutSeconds = 5});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClientPost, RefusesPlainHttpWhenHttpsOnlyIsAsked) {
  HttpTestServer server({{"/events", HttpTestReply::page(200, "ok")}});
  HttpClient http;
  const HttpResponse r =
      http.post(server.url("/events"), "x", "text/plain", {.timeoutSeconds = 5, .httpsOnly = true});
  EXPECT_FALSE(r.ok);
  // The refusal comes before any traffic; the server does not see a request at all.
  EXPECT_EQ(server.requestsSeen(), 0);
}

}  // namespace

TEST(HttpClient, TimeOutsAreClampedToASaneRange) {
  struct Case {
    double seconds;
    long milliseconds;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // NaN and negative values become 0. A tenth of a millisecond rounds up to 1, because curl reads
  // 0 as no time-out. 1e16 s would be 1e19 ms, more than a 64-bit long holds, so the limit of
  // 3600000 ms has to apply before the conversion.
  const Case cases[] = {{0, 0},      {-5, 0},         {std::nan(""), 0}, {3, 3000},
                        {0.0001, 1}, {1e16, 3600000}, {1e300, 3600000},  {inf, 3600000}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine::httpTimeoutMilliseconds(c.seconds), c.milliseconds) << c.seconds;
  }
}

TEST(HttpClient, EveryRequestHasATimeOutAndABodyCap) {
  struct Case {
    double timeout;
    std::size_t cap;
    double usedTimeout;
    std::size_t usedCap;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Zero, negative and NaN time-outs all fall back to the default, and a cap of 0 does too. Values
  // that are too large, such as infinity or twice the largest cap, come down to the maximum, while
  // usable ones pass unchanged.
  const Case cases[] = {
      {0, 0, engine::kDefaultHttpTimeoutSeconds, engine::kDefaultHttpMaxBodyBytes},
      {-1, 10, engine::kDefaultHttpTimeoutSeconds, 10},
      {std::nan(""), engine::kMaxHttpBodyBytes * 2, engine::kDefaultHttpTimeoutSeconds,
       engine::kMaxHttpBodyBytes},
      {2.5, 80, 2.5, 80},
      {inf, 1, engine::kMaxHttpTimeoutSeconds, 1}};
  for (const Case& c : cases) {
    const engine::HttpRequestOptions used =
        engine::boundedHttpOptions({.timeoutSeconds = c.timeout, .maxBodyBytes = c.cap});
    EXPECT_DOUBLE_EQ(used.timeoutSeconds, c.usedTimeout) << c.timeout;
    EXPECT_EQ(used.maxBodyBytes, c.usedCap) << c.cap;
  }
}

TEST(HttpClient, AnAnswerWithoutACapOfItsOwnIsCutAtTheDefaultCap) {
  HttpTestServer server(
      {{"/huge",
        HttpTestReply::page(200, std::string(engine::kDefaultHttpMaxBodyBytes * 3, 'x'))}});
  HttpClient http;
  // No options are given, so the default cap alone cuts the body, which is three times as long.
  const HttpResponse r = http.post(server.url("/huge"), "x", "text/plain");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.truncated);
  EXPECT_EQ(r.body.size(), engine::kDefaultHttpMaxBodyBytes);
}

namespace {

// A client on a game clock the test moves by hand, a frame (1/60 s) at a time.
struct GameTimeClient {
  // The clock callback keeps a pointer to this object, so a GameTimeClient must not be copied or
  // moved.
  explicit GameTimeClient(double latency)
      : http(engine::HttpDelivery{.gameTime = [this] { return now; }, .latencySeconds = latency}) {}
  // Moves the clock only. The client is not told, and reads the new time when a request is next
  // polled.
  void frames(int n) { now += n * engine::ticksFromSeconds(1.0 / 60.0); }
  // Declared before the client, so it is initialised before the client can read it and is still
  // there while the client is destroyed.
  engine::Ticks now = 0;
  HttpClient http;
};

}  // namespace

// However fast the server is, the game sees the answer in the first frame whose time
// reaches the request's time plus the latency, and not before.
TEST(HttpClientOnGameTime, AnAnswerIsHandedOverWhenTheLatencyHasPassed) {
  HttpTestServer server({{"/page", HttpTestReply::page(200, "hello")}});
  GameTimeClient game(0.1);
  auto request = game.http.getAsync(server.url("/page"), {.timeoutSeconds = 5});
  // The real answer is in before the first frame, so from here on only the latency holds it back.
  // At 0.1 s that is 6 frames of 1/60 s: frames 1 to 5 show nothing and frame 6 delivers.
  ASSERT_TRUE(request->waitForAnswer(5));
  for (int frame = 1; frame < 6; ++frame) {
    game.frames(1);
    EXPECT_FALSE(request->isDone()) << "frame " << frame;
    EXPECT_EQ(request->text(), "") << "frame " << frame;
  }
  game.frames(1);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), "hello");
}

// A slow server is waited for on the wall clock when its answer is due: the frame it lands
// in is the same however slow the server was.
TEST(HttpClientOnGameTime, ASlowAnswerIsWaitedForWhenItIsDue) {
  HttpTestServer server(
      {{"/page", HttpTestReply::slow(200, "late", std::chrono::milliseconds(400))}});
  GameTimeClient game(0.1);
  auto request = game.http.getAsync(server.url("/page"), {.timeoutSeconds = 5});
  // Jumps straight to 0.1 s, when the answer is due in game time although the server still needs
  // most of its 400 ms.
  game.frames(6);
  const auto start = SteadyTime::now();
  // This call blocks until the answer arrives. The bound of 0.2 s below is well under 400 ms
  // because part of the delay may have passed before the clock was read.
  EXPECT_TRUE(request->isDone());
  EXPECT_GT(wallSecondsSince(start), 0.2);
  EXPECT_EQ(request->text(), "late");
}

// The name is the time-out as the error message prints it, so it has to match the timeout value.
struct SilentCase {
  const char* name;
  double latency;
  double timeout;
  int doneAtFrame;  // the first frame whose time reaches the time-out
};

class HttpClientOnGameTimeSilence : public ::testing::TestWithParam<SilentCase> {};

// A server that never answers fails the request in the frame its time-out ends in game
// time, with a line that names the time-out (never the wall time curl measured).
TEST_P(HttpClientOnGameTimeSilence, FailsInTheFrameTheTimeOutEnds) {
  HttpTestServer server({{"/silent", HttpTestReply::silence()}});
  GameTimeClient game(GetParam().latency);
  auto request = game.http.getAsync(server.url("/silent"), {.timeoutSeconds = GetParam().timeout});
  // The frame before the last must still read as running, which pins the failure to one exact
  // frame.
  for (int frame = 1; frame < GetParam().doneAtFrame; ++frame) {
    game.frames(1);
    EXPECT_FALSE(request->isDone()) << "frame " << frame;
  }
  game.frames(1);
  EXPECT_TRUE(request->isDone());
  EXPECT_NE(request->error().find("no answer within " + std::string(GetParam().name)),
            std::string::npos)
      << request->error();
}

// 0.2 s is 12 frames and 0.5 s is 30. In the second case the latency of 2 s would end at frame
// 120, so the time-out has to win instead of waiting for the latency.
INSTANTIATE_TEST_SUITE_P(Cases, HttpClientOnGameTimeSilence,
                         ::testing::Values(SilentCase{"0.2 s", 0.1, 0.2, 12},
                                           SilentCase{"0.5 s", 2.0, 0.5, 30}),
                         [](const auto& info) {
                           // The test names come from comparing the two durations, so a further
                           // case on the same side would repeat a name, which GoogleTest does not
                           // accept.
                           return info.param.latency < info.param.timeout
                                      ? std::string("LatencyBelowTheTimeOut")
                                      : std::string("LatencyPastTheTimeOut");
                         });
