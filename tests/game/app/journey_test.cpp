#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/runner/click_point.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/app/game_loading_screen.h"
#include "tests/support/game_test_engine.h"

namespace game {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(KESTRO_SOURCE_DIR) / "assets";

/// The shipped app on the simulated clock, tapped like a child would.
class Journey : public testing::Test {
 protected:
  Journey() : e(kAssets) {
    std::ifstream in(kAssets / "build.json");
    e->setBuildList(engine::Json::parse(in)["scenes"].get<std::vector<std::string>>());
    // A small screen keeps the full-screen drawing of every frame quick.
    e->screen().setSize(320, 180);
  }

  std::string scene() { return e->activeScene().name(); }
  /// Runs frames until the scene is in and the loading screen has closed (at most limit s).
  bool reach(const std::string& name, double limitSeconds = 12) {
    for (int f = 0; f < static_cast<int>(limitSeconds * 60); ++f) {
      GameLoadingScreen* screen = GameLoadingScreen::instance();
      if (scene() == name && !(screen && screen->onTransition())) return true;
      e->step();
    }
    return false;
  }
  void tap(const std::string& path) {
    engine::SceneObject* target = e->findByPath(path);
    ASSERT_NE(target, nullptr) << path;
    std::string why;
    auto point = engine::clickPointOf(*e, *target, why);
    ASSERT_TRUE(point) << why;
    e.inject().press(*point);
    e->step();
    e.inject().release(*point);
    e->step();
  }
  std::vector<std::string> icons() {
    std::vector<std::string> out;
    for (const auto& c : e->findObject("IconsGrid")->children()) out.push_back(c->name());
    return out;
  }

  kestro_test::GameTestEngine e;
};

TEST_F(Journey, FromTheIntroToBothGamesAndBackToTheMenuArrangedAsBefore) {
  ASSERT_TRUE(e->loadSceneNow("Intro"));
  e->runFrames(60 * 5);
  EXPECT_EQ(scene(), "Intro");
  ASSERT_TRUE(reach("MainMenu", 2));
  e->runFrames(60 * 5);  // the entrance
  const std::vector<std::string> arranged = icons();
  ASSERT_EQ(arranged.size(), 2u);

  tap("Canvas/IconsGrid/Icon-MgPrincessCall-");
  ASSERT_TRUE(reach("MgPrincessCall"));
  e->runFrames(60);
  tap("BackCanvas/BackButton");
  ASSERT_TRUE(reach("MainMenu"));
  EXPECT_EQ(icons(), arranged);
  e->runFrames(60 * 5);

  tap("Canvas/IconsGrid/Icon-MgValmora-");
  ASSERT_TRUE(reach("MgValmora"));
  e->runFrames(60);
  tap("BackCanvas/BackButton");
  ASSERT_TRUE(reach("MainMenu"));
  e->runFrames(60);
  EXPECT_EQ(icons(), arranged);
  EXPECT_FALSE(e.logged().contains(engine::LogLevel::Error, ""))
      << "no error on the way; the first: "
      << (e.logged().lines(engine::LogLevel::Error).empty()
              ? ""
              : e.logged().lines(engine::LogLevel::Error).front());
}

TEST_F(Journey, TheElfDancesOneOfItsFiveDancesPickedAtRandom) {
  ASSERT_TRUE(e->loadSceneNow("MainMenu"));
  e->step();
  GameLoadingScreen* screen = GameLoadingScreen::instance();
  ASSERT_NE(screen, nullptr);
  engine::SkeletonGraphic* elf = screen->DancingElf.get();
  ASSERT_NE(elf, nullptr);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    screen->RandomDance();
    seen.insert(elf->state().current(0)->animationName());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Dance-1", "Dance-2", "Dance-3", "Dance-4", "Dance-5"}));
  EXPECT_FALSE(e.logged().contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace game
