/*
 * Plays the app from scene to scene: a test loads a scene, runs frames so that its timed parts
 * pass, taps objects by their path in the hierarchy and waits for the scene that should follow.
 * The fixture only forwards to ShippedApp, which holds the engine, the simulated touches and the
 * log. Waits are written as frames, sixty to a second. After each return to the menu, five seconds
 * of frames pass before the next icon is tapped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/runner/click_point.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/rect_transform.h"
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
  // Reads the order of the row from the order of the grid's children, so comparing two results
  // shows a moved, missing or added icon. The grid is looked up anew on each call, because a scene
  // change replaces it. Call it only while the menu is loaded, since the lookup is not checked for
  // null.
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
  // The intro still shows after 5 s and must give way within 2 s more, so the change falls between
  // 5 and 7 s after the load.
  ASSERT_TRUE(reach("MainMenu", 2));
  e->runFrames(60 * 5);  // the entrance
  const std::vector<std::string> arranged = icons();
  // The default order: the phone, the balloon ride, the space rocket, the chat, the band,
  // the bubbles, the shape sorter, memory pairs.
  ASSERT_EQ(arranged, (std::vector<std::string>{"Icon-MgPrincessCall-", "Icon-MgBalloonRide-",
                                                "Icon-MgSpaceRocket-", "Icon-MgValmora-",
                                                "Icon-MgAnimalBand-", "Icon-MgColourBubbles-",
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

// The row is wider than the screen: the games at its far end are dragged into view first.
TEST_F(Journey, TheGamesAtTheFarEndOfTheRowOpenAfterADragAndComeBackToTheMenu) {
  ASSERT_TRUE(e->sceneManager().loadSceneNow("MainMenu"));
  e->runFrames(60 * 5);  // the entrance
  for (const char* game : {"MgAnimalBand", "MgColourBubbles"}) {
    const std::string icon = std::string("Canvas/IconsGrid/Icon-") + game + "-";
    // Looks the icon up on every call, so the same lambda gives its place before and after the
    // drag.
    const auto rect = [&] {
      return e->findByPath(icon)->getComponent<engine::RectTransform>()->worldRect();
    };
    EXPECT_GT(rect().xMax(), 320) << game << " is not wholly on the screen before the drag";
    e.inject().press({300, 90});
    e->step();
    // One move per frame, 28 in all, carries the finger from x = 300 to x = 20, a drag of 280 to
    // the left.
    for (int x = 290; x >= 20; x -= 10) {
      e.inject().move({static_cast<float>(x), 90});
      e->step();
    }
    // The finger rests for ten frames before it lifts, so the release does not directly follow a
    // movement.
    e->runFrames(10);
    e.inject().release();
    e->runFrames(60);
    ASSERT_EQ(scene(), "MainMenu") << "a drag opens no game";
    EXPECT_TRUE(rect().x >= 0 && rect().xMax() <= 320) << game << " is in view";
    tap(icon);
    ASSERT_TRUE(reach(game)) << game;
    e->runFrames(60);
    tap("BackCanvas/BackButton");
    ASSERT_TRUE(reach("MainMenu")) << game;
    e->runFrames(60 * 5);
  }
  EXPECT_FALSE(e.logged().contains(engine::LogLevel::Error, ""))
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
  // With five equally likely dances, the chance that 200 picks miss one of them is about 5 ×
  // 0.8^200, far below one in a billion. The set must match exactly, so a sixth name fails as
  // well.
  for (int i = 0; i < 200; ++i) {
    screen->RandomDance();
    seen.insert(elf->state().current(0)->animationName());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Dance-1", "Dance-2", "Dance-3", "Dance-4", "Dance-5"}));
  EXPECT_FALSE(e.logged().contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace game
