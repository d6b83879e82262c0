/*
 * Checks how KestroAnalytics picks the order of the menu's icons and what it does when the menu
 * starts. The first tests look at the settings key and the built-in order without an engine. The
 * others load a scene, let a remote fetch succeed or fail, and compare the icons with the expected
 * order. A remote source has to be registered before the menu starts, and the order may be read
 * only once it has settled.
 */
#include "game/services/kestro_analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/scene_manager.h"
#include "engine/core/settings_store.h"
#include "engine/platform/http_client.h"
#include "engine/platform/http_remote_config.h"
#include "engine/platform/push_messaging.h"
#include "game/menu/menu_order.h"
#include "tests/engine/platform/http_test_server.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using kestro_test::HttpTestReply;
using kestro_test::HttpTestServer;
using kestro_test::MenuTest;

TEST(KestroAnalyticsKey, IsTheProductNameWithoutSpacesInLowerCase) {
  EXPECT_EQ(KestroAnalytics::menuOrderKey("Kestro"), "menu_order_kestro");
  // Every space goes, including both of a doubled one, so the words run together.
  EXPECT_EQ(KestroAnalytics::menuOrderKey("My Little  Game"), "menu_order_mylittlegame");
}

TEST(KestroAnalyticsDefaults, ListTwentyMinigamesWithThePhoneFirstAndTheChatFourth) {
  const auto ids = splitKeepingEmpty(KestroAnalytics::defaultMenuOrder(), ',');
  // Stops the test on a wrong count, so the indexing below stays in range.
  ASSERT_EQ(ids.size(), 20u);
  EXPECT_EQ(ids[0], "MgPrincessCall");
  EXPECT_EQ(ids[3], "MgValmora");
  for (const std::string& id : ids) EXPECT_TRUE(id.starts_with("Mg")) << id;
}

// Checks one direction only: each scene of the build list starting with "Mg" must be in the
// default order, while the order may name games the list lacks.
TEST(KestroAnalyticsDefaults, NameEveryMinigameOfTheBuildList) {
  std::ifstream in(std::filesystem::path(KESTRO_SOURCE_DIR) / "assets/build.json");
  const auto scenes = engine::Json::parse(in)["scenes"].get<std::vector<std::string>>();
  const auto ids = splitKeepingEmpty(KestroAnalytics::defaultMenuOrder(), ',');
  int games = 0;
  for (const std::string& scene : scenes) {
    if (!scene.starts_with("Mg")) continue;
    ++games;
    EXPECT_NE(std::find(ids.begin(), ids.end(), scene), ids.end()) << scene;
  }
  // Keeps the test from passing on a list with few or no minigames, where the loop would have
  // checked next to nothing.
  EXPECT_GE(games, 6);
}

class AnalyticsTest : public MenuTest {
 protected:
  /// Serves the remote values from a loopback server.
  void serveRemote(const std::string& body) {
    // Kept in the fixture so that the server goes on answering after this function returns.
    server = std::make_unique<HttpTestServer>(
        std::map<std::string, HttpTestReply>{{"/config", HttpTestReply::page(200, body)}});
    // Has to happen before startMenu, so that the component finds this source when it starts
    // fetching. The engine must already hold an HttpClient service, which is dereferenced here.
    e->addService<engine::RemoteConfig>(std::make_unique<engine::HttpRemoteConfig>(
        *e->service<engine::HttpClient>(), e->log(),
        engine::HttpRemoteConfigDesc{.url = server->url("/config"), .timeoutSeconds = 5}));
  }
  /// Runs frames until the menu order has settled (the fetch answers on another thread).
  void untilSettled() {
    // Ten seconds of real time, longer than the 5 second fetch timeout, so a fetch that times out
    // can still settle. The instance is tested for null first, as it may not exist yet.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(KestroAnalytics::instance() && KestroAnalytics::instance()->menuOrderSettled()) &&
           std::chrono::steady_clock::now() < deadline) {
      e->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves only this function; the calling test carries on with its own checks.
    ASSERT_TRUE(KestroAnalytics::instance() && KestroAnalytics::instance()->menuOrderSettled());
    e->runFrames(2);  // the arrangement runs on the main thread
  }

  std::unique_ptr<HttpTestServer> server;
};

TEST_F(AnalyticsTest, TheMenusRememberedKeysAreResetAtStart) {
  // Written before the menu starts, with values other than 0, so that the reset is visible. The
  // fallback of -1 in the reads below tells a key that was set to 0 from one that is absent.
  e->settings().setFloat("MenuYPos", 5);
  e->settings().setInt("ScrolledMenu", 1);
  e->settings().setInt("PlayedMinigames", 3);
  startMenu({"Icon-MgA-"}, true);
  EXPECT_EQ(e->settings().getFloat("MenuYPos", -1), 0.0f);
  EXPECT_EQ(e->settings().getInt("ScrolledMenu", -1), 0);
  EXPECT_EQ(e->settings().getInt("PlayedMinigames", -1), 0);
  EXPECT_TRUE(e.logged().contains("----------------------------*** menu_order_kestro"));
}

TEST_F(AnalyticsTest, AFailedFetchStillLaysTheMenuOutInTheDefaultOrder) {
  // No remote source is served, so the fetch fails and the default order applies: MgPrincessCall
  // is first there and MgValmora fourth, and MgOther ends up behind both.
  startMenu({"Icon-MgValmora-", "Icon-MgOther-", "Icon-MgPrincessCall-"}, true);
  untilSettled();
  EXPECT_TRUE(e.logged().contains("Failed remote config"));
  EXPECT_EQ(iconOrder(),
            (std::vector<std::string>{"Icon-MgPrincessCall-", "Icon-MgValmora-", "Icon-MgOther-"}));
}

TEST_F(AnalyticsTest, TheRemoteOrderArrangesTheMenuAndAMenuLoadedAgainKeepsItWithoutASecondFetch) {
  // Names only two of the three icons; the unnamed MgPrincessCall goes to the end instead of
  // disappearing.
  serveRemote(R"({"menu_order_kestro": "MgOther,MgValmora"})");
  startMenu({"Icon-MgPrincessCall-", "Icon-MgValmora-", "Icon-MgOther-"}, true);
  untilSettled();
  EXPECT_TRUE(e.logged().contains("Completed remote config."));
  EXPECT_TRUE(e.logged().contains("menu_order = MgOther,MgValmora"));
  const std::vector<std::string> remote{"Icon-MgOther-", "Icon-MgValmora-", "Icon-MgPrincessCall-"};
  EXPECT_EQ(iconOrder(), remote);

  ASSERT_TRUE(e->sceneManager().loadSceneNow("MgA"));
  e->step();
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Menu"));  // back from a game
  e->runFrames(3);
  EXPECT_EQ(iconOrder(), remote);
  // One request and one start-up log line, although the menu was loaded twice: the second load
  // reuses the order already fetched.
  EXPECT_EQ(server->requestsSeen(), 1);
  EXPECT_EQ(e.logged().count("----------------------------***"), 1);
}

TEST_F(AnalyticsTest, WithoutAMenuTheServicesDoNotStart) {
  start(R"({"objects": [{"name": "Analytics", "components": [{"type": "KestroAnalytics"}]}]})");
  e->runFrames(3);
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "no MainMenuUI"));
  // This fragment is part of both the success and the failure message, so its absence shows that
  // no fetch finished either way.
  EXPECT_FALSE(e.logged().contains("remote config"));
}

TEST_F(AnalyticsTest, APushTokenIsNeverLoggedInFull) {
  startMenu({"Icon-MgA-"}, true);
  // Only the desktop implementation has the deliver calls that play the part of the push service,
  // hence the cast and its check.
  auto* push = dynamic_cast<engine::DesktopPushMessaging*>(e->service<engine::PushMessaging>());
  ASSERT_NE(push, nullptr);
  push->deliverToken("service", "abcd1234secret5678");
  push->deliverMessage("service", {"the maker"});
  EXPECT_TRUE(e.logged().contains("Received Registration Token: abcd"));
  // Searches the whole captured log for the middle of the token; only its first four characters,
  // "abcd", are expected to appear.
  EXPECT_FALSE(e.logged().contains("secret"));
  EXPECT_TRUE(e.logged().contains("Received a new message from: the maker"));
}

}  // namespace
}  // namespace game
