/*
 * Loads a generated menu scene, starts its entrance by calling MenuScroll by name, and checks
 * scroll positions, icon pulses and icon taps at chosen frames. Time is counted in frames at 60 a
 * second, so 270 frames stand for 4.5 s. Tap tests call the icon's pointer handlers directly and
 * then follow the loading screen or the scene that results. startMenu has to come before menu() or
 * a grid lookup, since both search the loaded scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_loading_screen.h"
#include "game/menu/game_icon_ui.h"
#include "tests/game/menu/menu_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/core/settings_store.h"

namespace game {
namespace {

using kestro_test::MenuTest;

std::vector<std::string> icons(int n) {
  std::vector<std::string> out;
  // icons(2) gives "Icon-Mg0-" and "Icon-Mg1-"; the dashes around the id matter, as the tap cases
  // below show.
  for (int i = 0; i < n; ++i) out.push_back("Icon-Mg" + std::to_string(i) + "-");
  return out;
}

// MenuScroll is called between frames; a tween or wait of d seconds started then ends on
// the frame 60 d later.
TEST_F(MenuTest, TheEntranceScrollsToStartThenToTheFarEndAndBack) {
  startMenu(icons(3));
  call(menu(), "MenuScroll");
  struct Point {
    int frame;
    float x;
  };
  // Points hold absolute frames, so each pass runs the difference: 30, then 120, then 90.
  int at = 0;
  for (Point p : {Point{30, 300}, Point{150, -300}, Point{240, 300}}) {
    e->runFrames(p.frame - at);
    at = p.frame;
    EXPECT_NEAR(gridX(), p.x, 1e-2) << "at frame " << p.frame;
  }
}

TEST_F(MenuTest, ScrolledMenuIsStoredAtFourPointFiveSecondsAndTheFirstPulseComesAtSix) {
  // Starts from 0, so a 1 read later was stored by this menu.
  e->settings().setInt("ScrolledMenu", 0);
  startMenu(icons(3));
  call(menu(), "MenuScroll");
  // 269 + 1 = 270 frames is 4.5 s, and 89 + 1 more makes 360, or 6 s; checking one frame early
  // pins both times.
  e->runFrames(269);
  EXPECT_FALSE(menu().scrolled());
  e->step();
  EXPECT_TRUE(menu().scrolled());
  EXPECT_EQ(e->settings().getInt("ScrolledMenu"), 1);
  e->runFrames(89);
  EXPECT_EQ(menu().pulses(), 0);
  e->step();
  EXPECT_EQ(menu().pulses(), 1);
}

TEST_F(MenuTest, TwoPulsesInARowNeverPickTheSameIcon) {
  startMenu(icons(3));
  call(menu(), "MenuScroll");
  std::vector<int> picks;
  // Stops at 30 picks or after 7200 frames, two minutes, so a menu that stops pulsing ends in a
  // failure rather than an endless loop.
  for (int frame = 0; frame < 60 * 120 && picks.size() < 30; ++frame) {
    // The count tells that a pulse happened; lastPulsed alone could not show the same icon picked
    // twice.
    const int before = menu().pulses();
    e->step();
    if (menu().pulses() != before) picks.push_back(menu().lastPulsed());
  }
  ASSERT_GE(picks.size(), 25u);
  for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]);
}

TEST_F(MenuTest, ASingleIconPulsesEveryTimeAndAnEmptyGridNever) {
  startMenu(icons(1));
  call(menu(), "MenuScroll");
  // With one icon the rule against repeats has to give way, or there would be nothing to pick.
  e->runFrames(60 * 20);
  EXPECT_GE(menu().pulses(), 3);
  EXPECT_EQ(menu().lastPulsed(), 0);

  // Loading the menu again brings a new MainMenuUI, so pulses() counts from 0.
  startMenu({});
  call(menu(), "MenuScroll");
  e->runFrames(60 * 10);
  EXPECT_EQ(menu().pulses(), 0);
}

TEST_F(MenuTest, TenIconsPopInOneAfterAnotherATenthOfASecondApart) {
  startMenu(icons(10));
  call(menu(), "MenuScroll");
  auto scaleOf = [&](int i) {
    return e->findObject("IconsGrid")
        ->child(static_cast<std::size_t>(i))
        ->transform()
        .localScale()
        .x;
  };
  e->runFrames(15);  // 0.25 s: the first icon is in
  EXPECT_NEAR(scaleOf(0), 1.0f, 1e-4);
  EXPECT_GT(scaleOf(1), 0.0f) << "the second started at 0.1 s";
  EXPECT_LT(scaleOf(1), 1.0f);
  // 15 + 39 = 54 frames: icon 9 starts at 9 times 0.1 s.
  e->runFrames(39);  // 0.9 s: the last one starts
  EXPECT_NEAR(scaleOf(9), 0.0f, 1e-4);
  e->runFrames(15);  // 1.15 s: the last one is in
  EXPECT_NEAR(scaleOf(9), 1.0f, 1e-4);
}

struct TapCase {
  const char* iconName;
  const char* sceneOpened;  // "" when the tap opens no minigame
};

class IconTap : public MenuTest, public testing::WithParamInterface<TapCase> {};

TEST_P(IconTap, OpensTheSceneNamedByIdAndSuffix) {
  writeScene("MgGame2", R"({"objects": [{"name": "MgGame2"}]})");
  // MgGame2 has to be on this list as well as on disk: a scene missing from it is refused, as the
  // last test shows.
  e->sceneManager().setBuildList({"Intro", "Menu", "MgA", "MgB", "MgGame2"});
  startMenu({GetParam().iconName});
  e->findObject("IconsGrid")->child(0)->getComponent<GameIconUI>()->onPointerClick({});
  EXPECT_TRUE(e.logged().contains(std::string("Hee-Heeee ") + GetParam().iconName));
  e->runFrames(30);
  const std::string expected = GetParam().sceneOpened;
  EXPECT_EQ(scene(), expected.empty() ? "Menu" : expected);
}

// The text between the dashes plus what follows the second one names the scene: "MgGame" and "2"
// give "MgGame2". Without the second dash, as in "Icon-MgB", nothing opens even though MgB is in
// the build list.
INSTANTIATE_TEST_SUITE_P(Names, IconTap,
                         testing::Values(TapCase{"Icon-MgA-", "MgA"},
                                         TapCase{"Icon-MgGame-2", "MgGame2"},
                                         TapCase{"Icon-MgB", ""}, TapCase{"Icon-M-", ""},
                                         TapCase{"Icon-GamePhone-", ""}));

TEST_F(MenuTest, APressedIconSquashesAtOnceAndSpringsBack) {
  startMenu({"Icon-MgA-"});
  engine::SceneObject* icon = e->findObject("IconsGrid")->child(0);
  icon->getComponent<GameIconUI>()->onPointerDown({});
  e->runFrames(6);  // 0.1 s
  EXPECT_NEAR(icon->transform().localScale().x, 0.88f, 5e-3);
  e->runFrames(9);  // 0.25 s
  EXPECT_NEAR(icon->transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(MenuTest, AnMgTapStoresTheGridPosition) {
  // A value other than 42, so the check fails unless the tap stores the new one.
  e->settings().setFloat("MenuYPos", 9);
  startMenu({"Icon-MgA-"});
  e->findObject("IconsGrid")->getComponent<engine::RectTransform>()->setAnchoredPosition({0, 42});
  e->findObject("IconsGrid")->child(0)->getComponent<GameIconUI>()->onPointerClick({});
  EXPECT_FLOAT_EQ(e->settings().getFloat("MenuYPos"), 42.0f);
}

TEST_F(MenuTest, ATapOnABuiltInGameRunsASimpleTransitionThatDiesWithTheIcon) {
  startMenu({"Icon-GamePhone-"});
  e->findObject("IconsGrid")->child(0)->getComponent<GameIconUI>()->onPointerClick({});
  GameLoadingScreen* screen = GameLoadingScreen::instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->onTransition());
  EXPECT_TRUE(screen->onCompleteFade.isSet());
  // Destroyed in mid-transition: the callback goes with the icon, yet the screen still finishes
  // its transition below.
  e->destroy(*e->findObject("IconsGrid")->child(0));
  e->step();
  EXPECT_FALSE(screen->onCompleteFade.isSet()) << "the callback died with its icon";
  e->runFrames(30);
  EXPECT_FALSE(screen->onTransition());
}

TEST_F(MenuTest, ATapOnAMinigameThatIsNotInTheBuildClosesOverTheMenuWithALogLine) {
  startMenu({"Icon-MgMissing-"});
  e->findObject("IconsGrid")->child(0)->getComponent<GameIconUI>()->onPointerClick({});
  // Waits for the screen to close by itself instead of counting frames, as no new scene marks the
  // end.
  framesUntil([&] { return !GameLoadingScreen::instance()->onTransition(); });
  EXPECT_EQ(scene(), "Menu");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "\"MgMissing\" is not in the build"));
}

}  // namespace
}  // namespace game
