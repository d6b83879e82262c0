#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/runner/click_point.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/app/game_loading_screen.h"
#include "tests/game/app/shipped_app.h"

namespace game {
namespace {

/// The shipped app on the simulated clock, tapped like a child would.
class Journey : public testing::Test {
 protected:
  std::string scene() { return e.scene(); }
  bool reach(const std::string& name, double limitSeconds = 12) {
    return e.reach(name, limitSeconds);
  }
  void tap(const std::string& path) { e.tap(path); }
  std::vector<std::string> icons() {
    std::vector<std::string> out;
    for (const auto& c : e->findObject("IconsGrid")->children()) out.push_back(c->name());
    return out;
  }

  kestro_test::ShippedApp e;
};

TEST_F(Journey, FromTheIntroToBothGamesAndBackToTheMenuArrangedAsBefore) {
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  e->runFrames(60 * 5);
  EXPECT_EQ(scene(), "Intro");
  ASSERT_TRUE(reach("MainMenu", 2));
  e->runFrames(60 * 5);  // the entrance
  const std::vector<std::string> arranged = icons();
  // The default order: the phone, the balloon ride, the space rocket, the chat; then the
  // games the order does not name yet, as the menu scene holds them.
  ASSERT_EQ(arranged, (std::vector<std::string>{"Icon-MgPrincessCall-", "Icon-MgBalloonRide-",
                                                "Icon-MgSpaceRocket-", "Icon-MgValmora-",
                                                "Icon-MgShapeSorter-", "Icon-MgMemoryPairs-"}));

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

  for (const char* game : {"MgBalloonRide", "MgSpaceRocket"}) {
    e->runFrames(60 * 5);
    tap(std::string("Canvas/IconsGrid/Icon-") + game + "-");
    ASSERT_TRUE(reach(game)) << game;
    e->runFrames(60);
    tap("BackCanvas/BackButton");
    ASSERT_TRUE(reach("MainMenu")) << game;
    e->runFrames(60);
    EXPECT_EQ(icons(), arranged);
  }
  EXPECT_FALSE(e.logged().contains(engine::LogLevel::Error, ""))
      << "no error on the way; the first: "
      << (e.logged().lines(engine::LogLevel::Error).empty()
              ? ""
              : e.logged().lines(engine::LogLevel::Error).front());
}

TEST_F(Journey, TheElfDancesOneOfItsFiveDancesPickedAtRandom) {
  ASSERT_TRUE(e->sceneManager().loadSceneNow("MainMenu"));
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
