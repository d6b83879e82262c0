/*
 * Loads shipped game scenes from the assets folder, one per test parameter, and checks that each
 * has a working tap answer. A press on a control must leave the answer's count alone, and a press
 * on an empty point must raise it. The points are screen fractions, turned into pixels of a screen
 * whose size is set before the scene loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "game/input/empty_tap_answer.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kTapSourceRoot = KESTRO_SOURCE_DIR;

/// A game scene and a point of its screen (as fractions from the bottom left) where there is
/// nothing to tap, and one where there is.
struct GameTaps {
  const char* scene;
  Vec2 empty;
  Vec2 control;
};

class EmptyTapInEveryGame : public testing::TestWithParam<GameTaps> {
 protected:
  kestro_test::GameTestEngine e{kTapSourceRoot / "assets"};
};

}  // namespace

TEST_P(EmptyTapInEveryGame, AnswersATapOnNothingAndLeavesItsControlsAlone) {
  const GameTaps& g = GetParam();
  e->screen().setSize(640, 360);
  std::ifstream in(kTapSourceRoot / "assets/scenes" / (std::string(g.scene) + ".json"));
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), g.scene));
  e->runFor(0.5);
  SceneObject* holder = e->findObject("TapAnswer");
  ASSERT_NE(holder, nullptr);
  auto* answer = holder->getComponent<game::EmptyTapAnswer>();
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(answer->sound);
  EXPECT_TRUE(answer->sparkleSprite);
  // Scales a fraction to the 640 by 360 screen set above: (0.06, 0.9) becomes pixel (38.4, 324).
  // Changing one size without the other would move the taps off their targets.
  const auto pixel = [&](Vec2 f) { return Vec2(f.x * 640, f.y * 360); };
  // The control comes first because the count is never reset here: it must still be 0 after this
  // tap and 1 after the next.
  e.inject().press(pixel(g.control));
  e->step();
  e.inject().release(pixel(g.control));
  e->step();
  EXPECT_EQ(answer->answered(), 0) << "a control";
  e.inject().press(pixel(g.empty));
  e->step();
  EXPECT_EQ(answer->answered(), 1) << "nothing";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EmptyTapInEveryGame,
                         testing::Values(GameTaps{"MgPrincessCall", {0.06f, 0.5f}, {0.5f, 0.5f}},
                                         GameTaps{"MgValmora", {0.5f, 0.55f}, {0.06f, 0.9f}},
                                         GameTaps{"MgBalloonRide", {0.8f, 0.8f}, {0.06f, 0.9f}},
                                         GameTaps{"MgSpaceRocket", {0.3f, 0.85f}, {0.5f, 0.12f}}),
                         [](const testing::TestParamInfo<GameTaps>& i) {
                           // The scene name becomes part of the test name, so it has to be unique
                           // in the list and made of letters, digits or underscores.
                           return std::string(i.param.scene);
                         });
