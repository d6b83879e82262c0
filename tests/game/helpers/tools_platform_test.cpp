/*
 * Tests the connectivity check and the Android package query of Tools against scripted
 * counterparts. The network tests start a local HTTP server, put its address in the engine's
 * configuration and compare the answer, both for the blocking call and for the asynchronous one,
 * which needs the engine to be stepped until it is done. The package tests register a fake Android
 * bridge as an engine service, which hands out objects by kind and records the calls made on it.
 * Both halves also cover an engine where the needed service was not installed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/platform_services_install.h"
#include "game/helpers/tools.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/support/test_engine.h"

using engine::LogLevel;
using game::Tools;
using kestro_test::HttpTestReply;
using kestro_test::HttpTestServer;

namespace {

// Repeats a whole string, since the std::string fill constructor takes a single char and "ñ" is
// two bytes in UTF-8.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The marker "schema.org/WebPage" ends at character 69 of this page, inside the first 80 that the
// check looks at.
const std::string kMarkerPage =
    R"(<!doctype html><html itemscope="" itemtype="http://schema.org/WebPage" lang="en">)"
    "<head><title>Search</title></head><body>...</body></html>";

// Gives each test an engine with the platform services installed and a short time-out. Tests that
// need another time-out overwrite the setting before they ask.
class ToolsNetwork : public ::testing::Test {
 protected:
  ToolsNetwork() {
    engine::installPlatformServices(*e);
    // Keeps the tests with a silent server short: they wait for this time-out to run out.
    e->config().set(std::string(game::kConnectivityTimeoutKey), "0.3");
  }
  // Sets the page address and then runs the blocking check. The server behind the address must
  // already be running and must outlive the call.
  bool availableAt(const std::string& url) {
    e->config().set(std::string(game::kConnectivityPageKey), url);
    return Tools::internetNetworkAvailable(*e);
  }
  kestro_test::TestEngine e;
};

struct PageCase {
  const char* what;
  HttpTestReply reply;
  bool available;
};

class ToolsConnectivityPage : public ToolsNetwork,
                              public ::testing::WithParamInterface<PageCase> {};

TEST_P(ToolsConnectivityPage, AnswersWhetherThePageLooksLikeItself) {
  HttpTestServer server({{"/", GetParam().reply}});
  EXPECT_EQ(availableAt(server.url("/")), GetParam().available) << GetParam().what;
  // A page that fails the check is an ordinary answer, so even the cases that give false must
  // leave the error log empty.
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty()) << GetParam().what;
}

// The cases sit on the edges of the rule. Status 298 passes and 299 does not. The marker has 18
// characters, so 62 characters before it end it at 80, which passes, while 63 end it at 81, which
// fails. The "ñ" cases show that characters are counted and not bytes: 62 of them take 124 bytes,
// yet the marker is still found.
INSTANTIATE_TEST_SUITE_P(
    Pages, ToolsConnectivityPage,
    ::testing::Values(
        PageCase{"the marker page", HttpTestReply::page(200, kMarkerPage), true},
        PageCase{"a page without the marker",
                 HttpTestReply::page(200, "<html><body>Wi-Fi login</body></html>"), false},
        PageCase{"a server error showing the marker", HttpTestReply::page(500, kMarkerPage), false},
        PageCase{"status 299", HttpTestReply::page(299, kMarkerPage), false},
        PageCase{"status 298", HttpTestReply::page(298, kMarkerPage), true},
        PageCase{"an empty page", HttpTestReply::page(204, ""), false},
        PageCase{"the marker past the first 80 characters",
                 HttpTestReply::page(200, std::string(70, ' ') + "schema.org/WebPage"), false},
        PageCase{"the marker ending at character 80",
                 HttpTestReply::page(200, std::string(62, 'e') + "schema.org/WebPage"), true},
        PageCase{"the marker ending at character 80, after two-byte letters",
                 HttpTestReply::page(200, repeat("ñ", 62) + "schema.org/WebPage"), true},
        PageCase{"the marker ending at character 81, after two-byte letters",
                 HttpTestReply::page(200, repeat("ñ", 63) + "schema.org/WebPage"), false}));

TEST_F(ToolsNetwork, FollowsARedirectToTheMarkerPage) {
  // The redirect target carries the marker and the first address does not, so the answer is true
  // only if the redirect is followed.
  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)},
                         {"/moved", HttpTestReply::redirect(301, "/")}});
  EXPECT_TRUE(availableAt(server.url("/moved")));
}

TEST_F(ToolsNetwork, APageThatNeverAnswersGivesFalseAtTheTimeOut) {
  HttpTestServer server({{"/", HttpTestReply::silence()}});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(availableAt(server.url("/")));
  // The server would hold the connection for 10 s.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  // One request proves that the false came from waiting on a connected server, and that the check
  // did not try again after the time-out.
  EXPECT_EQ(server.requestsSeen(), 1);
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty());
}

TEST_F(ToolsNetwork, NothingListeningGivesFalseWithoutAnError) {
  // A port nobody listens on refuses the connection, which must count as being offline and not as
  // a fault to log.
  EXPECT_FALSE(
      availableAt("http://127.0.0.1:" + std::to_string(HttpTestServer::unusedPort()) + "/"));
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty());
}

TEST_F(ToolsNetwork, AnAddressThatIsNotAWebPageGivesFalse) {
  EXPECT_FALSE(availableAt("file:///etc/hostname"));
  EXPECT_FALSE(availableAt(""));
}

TEST_F(ToolsNetwork, ATimeOutThatIsNotAboveZeroWarnsAndUsesTheDefault) {
  HttpTestServer server({{"/", HttpTestReply::page(200, kMarkerPage)}});
  // Replaces the fixture's 0.3. The page is still found, so zero is not taken as a time-out that
  // has already run out.
  e->config().set(std::string(game::kConnectivityTimeoutKey), "0");
  EXPECT_TRUE(availableAt(server.url("/")));
  EXPECT_TRUE(e.logged().contains(LogLevel::Warning, "connectivityTimeoutSeconds"));
}

// The asynchronous check gives the same answers without holding up the frame: the
// engine keeps stepping while the server sits silent, and the answer comes later.
TEST_F(ToolsNetwork, TheAsynchronousCheckAnswersInALaterFrameWithoutBlocking) {
  struct Case {
    const char* what;
    HttpTestReply reply;
    bool available;
  };
  const Case cases[] = {{"the marker page", HttpTestReply::page(200, kMarkerPage), true},
                        {"a page without the marker", HttpTestReply::page(200, "<html/>"), false},
                        {"silence until the time-out", HttpTestReply::silence(), false}};
  for (const Case& c : cases) {
    HttpTestServer server({{"/", c.reply}});
    // Each pass has a server of its own, so the address has to be set again after the server is
    // built.
    e->config().set(std::string(game::kConnectivityPageKey), server.url("/"));
    const auto start = std::chrono::steady_clock::now();
    auto check = Tools::internetNetworkAvailableAsync(*e);
    // The limit lies below the 0.3 s time-out, so a call that waited for the silent server would
    // fail here.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.2)
        << c.what << ": the call itself returns at once";
    // Until the check is done the answer reads false, even for the page that will turn out to be
    // available. Callers must look at isDone before they trust a false.
    EXPECT_FALSE(check->available()) << c.what;
    // Frames of about a millisecond each, for at most ten seconds of wall time.
    for (int frame = 0; frame < 10000 && !check->isDone(); ++frame) {
      // The answer is picked up while the engine steps. The short sleep after it gives the server
      // real time to reply, which stepping alone would not.
      e->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(check->isDone()) << c.what;
    EXPECT_EQ(check->available(), c.available) << c.what;
    // Reading the answer does not use it up.
    EXPECT_EQ(check->available(), c.available) << c.what << ": asked twice";
  }
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty());
}

TEST(ToolsInternetNetworkAvailable, TheAsynchronousCheckWithoutAnHttpClientIsDoneAndFalse) {
  kestro_test::TestEngine e;
  auto check = Tools::internetNetworkAvailableAsync(*e);
  ASSERT_NE(check, nullptr);
  // With no client there is nothing to wait for, so the check is finished before any step and a
  // caller polling isDone does not hang. The pointer itself is still valid.
  EXPECT_TRUE(check->isDone());
  EXPECT_FALSE(check->available());
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "installPlatformServices"));
}

TEST(ToolsInternetNetworkAvailable, WithoutAnHttpClientAnswersFalseAndSaysWhatToInstall) {
  // This engine skips installPlatformServices, so the blocking check finds no client. It answers
  // false and logs an error instead of throwing.
  kestro_test::TestEngine e;
  EXPECT_FALSE(Tools::internetNetworkAvailable(*e));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "installPlatformServices"));
}

// A scripted Android side: an activity whose package manager lists a few packages.
class FakeAndroid : public engine::AndroidBridge {
 public:
  // Stands for every Java object the fake hands out. The kind decides which calls it answers, and
  // packageName is filled in only for a PackageInfo.
  struct Object : engine::JavaObject {
    std::string kind;
    std::string packageName;
  };

  explicit FakeAndroid(std::vector<std::string> packages) {
    for (auto& name : packages) {
      // The list is taken by value, so the names can be moved out of it. Their order is kept, and
      // List.get returns them by that index.
      auto info = make("PackageInfo");
      info->packageName = std::move(name);
      packages_.push_back(info);
    }
  }

  engine::JavaValue getStatic(std::string_view className, engine::JavaMember member) override {
    const std::string_view field = member.name;
    // Noted before the check, so a lookup of a wrong field also leaves its trace in calls.
    calls.push_back("static " + std::string(className) + "." + std::string(field));
    if (className != engine::kPlayerActivityClass || field != engine::kCurrentActivityField ||
        member.signature != "Landroid/app/Activity;")
      throw std::runtime_error("no such field");
    return std::shared_ptr<engine::JavaObject>(activity_);
  }
  engine::JavaValue getField(const engine::JavaObject& object, engine::JavaMember field) override {
    // The cast holds because the objects a caller can pass back came from make. Field reads are
    // not added to calls, which is why the expected call list further down has no packageName
    // entry.
    const auto& o = static_cast<const Object&>(object);
    if (o.kind != "PackageInfo" || field.name != "packageName" ||
        engine::javaResultKind(field.signature) != engine::JavaKind::String)
      throw std::runtime_error("no field");
    return o.packageName;
  }
  engine::JavaValue call(const engine::JavaObject& object, engine::JavaMember member,
                         std::vector<engine::JavaValue> arguments) override {
    const auto& o = static_cast<const Object&>(object);
    const std::string_view method = member.name;
    // As JNI would: a call whose arguments do not fit its descriptor never reaches Java.
    if (!engine::javaArgumentsFit(member.signature, arguments))
      throw std::runtime_error("arguments do not fit " + std::string(member.signature));
    // Reached only when the arguments fit the descriptor, so a misfit throws without being
    // recorded.
    calls.push_back(o.kind + "." + std::string(method));
    if (o.kind == "Activity" && method == "getPackageManager")
      return std::shared_ptr<engine::JavaObject>(make("PackageManager"));
    if (o.kind == "PackageManager" && method == "getInstalledPackages") {
      // Kept so that a test can check which flags were asked for.
      flags = engine::javaIntOf(arguments.at(0), "flags");
      return std::shared_ptr<engine::JavaObject>(make("List"));
    }
    if (o.kind == "List" && method == "size") return static_cast<int>(packages_.size());
    if (o.kind == "List" && method == "get") {
      return std::shared_ptr<engine::JavaObject>(
          packages_.at(static_cast<std::size_t>(engine::javaIntOf(arguments.at(0), "i"))));
    }
    // Anything outside the script throws, so a change in the sequence of calls shows up as a
    // failure and not as a silent default.
    throw std::runtime_error("unexpected call " + std::string(method));
  }

  std::vector<std::string> calls;
  // Starts at a value the query does not pass, so reading 0 later proves that getInstalledPackages
  // was really called with 0.
  int flags = -1;

 private:
  std::shared_ptr<Object> make(std::string kind) {
    auto o = std::make_shared<Object>();
    o->kind = std::move(kind);
    return o;
  }
  // Built before the constructor body runs, which is fine because make touches no other member.
  std::shared_ptr<Object> activity_ = make("Activity");
  std::vector<std::shared_ptr<Object>> packages_;
};

struct PackageCase {
  const char* package;
  bool present;
};

class ToolsCheckPackage : public ::testing::TestWithParam<PackageCase> {};

TEST_P(ToolsCheckPackage, LooksForTheExactNameAmongTheInstalledPackages) {
  kestro_test::TestEngine e;
  // The engine owns the fake. The returned reference is to the bridge interface, so it is cast
  // back to read the recorded flags.
  auto& android = e->addService<engine::AndroidBridge>(std::make_unique<FakeAndroid>(
      std::vector<std::string>{"com.android.chrome", "com.kestro.game", "com.kestro.game.lite"}));
  EXPECT_EQ(Tools::checkPackageAppIsPresent(*e, GetParam().package), GetParam().present);
  EXPECT_EQ(static_cast<FakeAndroid&>(android).flags, 0);
}

// One installed name is the start of another, and both must be found. "com.kestro" is only a
// prefix of installed names, the upper-case name differs in case, and the empty name matches
// nothing, so a prefix, substring or case-blind comparison would fail.
INSTANTIATE_TEST_SUITE_P(Packages, ToolsCheckPackage,
                         ::testing::Values(PackageCase{"com.kestro.game", true},
                                           PackageCase{"com.kestro.game.lite", true},
                                           PackageCase{"com.android.chrome", true},
                                           PackageCase{"com.kestro", false},
                                           PackageCase{"COM.KESTRO.GAME", false},
                                           PackageCase{"", false}));

TEST(ToolsCheckPackageAppIsPresent, StopsAtTheFirstMatch) {
  kestro_test::TestEngine e;
  auto& android = static_cast<FakeAndroid&>(e->addService<engine::AndroidBridge>(
      std::make_unique<FakeAndroid>(std::vector<std::string>{"a", "b", "c"})));
  EXPECT_TRUE(Tools::checkPackageAppIsPresent(*e, "a"));
  // Three packages are listed but "List.get" appears once: the search ends at index 0 and does not
  // fetch "b" and "c".
  EXPECT_EQ(android.calls,
            (std::vector<std::string>{
                "static " + std::string(engine::kPlayerActivityClass) + ".currentActivity",
                "Activity.getPackageManager", "PackageManager.getInstalledPackages", "List.size",
                "List.get"}));
}

TEST(ToolsCheckPackageAppIsPresent, NoPackagesMeansNotPresent) {
  kestro_test::TestEngine e;
  // With a size of 0 the search must not fetch an element, since the fake's at(0) would throw on
  // the empty list.
  e->addService<engine::AndroidBridge>(std::make_unique<FakeAndroid>(std::vector<std::string>{}));
  EXPECT_FALSE(Tools::checkPackageAppIsPresent(*e, "com.kestro.game"));
}

TEST(ToolsCheckPackageAppIsPresent, FailsOnTheDesktopWithAnErrorNamingTheMissingPlatform) {
  kestro_test::TestEngine e;
  engine::installPlatformServices(*e);
  try {
    // The desktop has a bridge installed, but it throws when used. Swallowing that and returning
    // false would hide a query made on the wrong platform.
    Tools::checkPackageAppIsPresent(*e, "com.kestro.game");
    FAIL() << "the desktop answered a package query";
  } catch (const engine::AndroidUnavailableError& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("Android platform is not available"), std::string::npos) << what;
    // The current activity is the first thing the query asks for, so it is the member named in the
    // error.
    EXPECT_NE(what.find("currentActivity"), std::string::npos) << what;
  }
}

TEST(ToolsCheckPackageAppIsPresent, WithoutABridgeFailsSayingWhatToInstall) {
  kestro_test::TestEngine e;
  try {
    // Without any bridge the query throws, unlike the connectivity check, which logs and answers
    // false. The message names the call that would install the service.
    Tools::checkPackageAppIsPresent(*e, "com.kestro.game");
    FAIL() << "answered without a bridge";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("installPlatformServices"), std::string::npos);
  }
}

}  // namespace
