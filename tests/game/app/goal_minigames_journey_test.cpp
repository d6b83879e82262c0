/*
 * Plays the shape sorter and memory pairs inside the shipped app: through the menu and the loading
 * screen, one move in the game, and back by the arrow. open() comes first, since the objects that
 * the tests look up belong to the game's scene; leave() comes last and also fails the test if
 * anything was logged as an error on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "game/app/game_loading_screen.h"
#include "game/games/memorypairs/game_controller_memory_pairs.h"
#include "game/games/shapesorter/game_controller_shape_sorter.h"
#include "game/input/drop_item.h"
#include "tests/game/app/shipped_app.h"

namespace game {
namespace {

/// The shape sorter and memory pairs opened from the menu through the loading screen, as
/// their icons open them, played a little and left by the back arrow.
class GoalMinigamesJourney : public testing::Test {
 protected:
  void open(const std::string& game) {
    ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
    ASSERT_TRUE(e.reach("MainMenu", 8));
    // Five seconds in the menu at 60 frames a second, before the loading screen is asked for the
    // game.
    e->runFrames(60 * 5);
    ASSERT_NE(GameLoadingScreen::instance(), nullptr);
    GameLoadingScreen::instance()->doTransitionToMg(game);
    ASSERT_TRUE(e.reach(game)) << game;
    e->runFrames(60);
  }
  void leave() {
    e.tap("BackCanvas/BackButton");
    ASSERT_TRUE(e.reach("MainMenu"));
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(e.logged().lines(engine::LogLevel::Error).empty())
        << e.logged().lines(engine::LogLevel::Error).front();
  }

  kestro_test::ShippedApp e;
};

}  // namespace

TEST_F(GoalMinigamesJourney, TheShapeSorterTakesAShapeInTheAppAndGoesBackToTheMenu) {
  open("MgShapeSorter");
  engine::SceneObject* circle = e->findByPath("Shapes/Shape0");
  engine::SceneObject* hole = e->findByPath("Holes/Hole0/Mouth");
  ASSERT_TRUE(circle && hole);
  const engine::Vec2 from = circle->transform().position().xy();
  const engine::Vec2 to = hole->transform().position().xy();
  e.press(from);
  e->step();
  // The finger goes over in twelve equal moves with a frame for each, so the game sees a drag and
  // not one jump; at i = 12 it is at the hole.
  for (int i = 1; i <= 12; ++i) {
    e.move(from + (to - from) * (static_cast<float>(i) / 12));
    e->step();
  }
  // The shape is held over the hole for a tenth of a second before it is let go.
  e->runFrames(6);
  e.release(to);
  e->step();
  EXPECT_TRUE(circle->getComponent<DropItem>()->isPlaced());
  leave();
}

TEST_F(GoalMinigamesJourney, MemoryPairsTurnsACardInTheAppAndGoesBackToTheMenu) {
  open("MgMemoryPairs");
  auto* game = e->findObject("Game")->getComponent<GameControllerMemoryPairs>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->dealtCards(), 6);
  e.tap("Cards/Card0");
  // Half a second, because the front becomes active only partway through the turn and not at the
  // tap.
  e->runFrames(30);
  EXPECT_TRUE(e->findByPath("Cards/Card0/Flip/Front")->activeSelf());
  leave();
}

}  // namespace game
