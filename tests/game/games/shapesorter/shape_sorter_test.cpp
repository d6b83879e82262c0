/*
 * Plays the MgShapeSorter scene by pressing, moving and releasing a finger at world points, and
 * checks what the game did. GoogleTest builds a new fixture for each test, so no placement or won
 * round carries over. One index ties a shape, its hole and its spoken name together, and a typical
 * test carries shape k to mouth k and then reads both the item and the slot. Game time passes only
 * when a test steps the engine, so the order of steps and checks decides which frame is seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/runner/click_point.h"
#include "game/animation/reward_celebration.h"
#include "game/games/shapesorter/game_controller_shape_sorter.h"
#include "game/input/drop_item.h"
#include "game/input/drop_slot.h"
#include "game/input/empty_tap_answer.h"
#include "game/model/localized_voice.h"
#include "game/model/multilanguage_manager.h"
#include "tests/game/games/minigame_layout.h"
#include "tests/game/games/random_play.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;
// The order matters: entry k must name the shape that Shape k and Hole k stand for in the scene,
// because the voice test builds its expected clip name from it. For k = 0 it looks for
// ENG/shape_circle.
const char* const kShapes[] = {"circle", "square", "triangle", "star", "heart"};
constexpr int kShapeCount = 5;

/// The shipped shape sorter, played with a finger: shapes carried from the rug to holes.
class ShapeSorter : public ::testing::Test {
 protected:
  // A failed load is recorded with EXPECT_TRUE, because GoogleTest's ASSERT macros cannot be used
  // in a constructor. The scene then runs for half a second before the controller is fetched, so
  // each test starts with a scene that has already stepped.
  ShapeSorter() {
    e->screen().setSize(960, 540);
    std::ifstream in(kSource / "assets/scenes/MgShapeSorter.json");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), "MgShapeSorter"));
    e->runFor(0.5);
    game = e->findObject("Game")->getComponent<game::GameControllerShapeSorter>();
  }
  // Throws instead of returning null, so a wrong path ends the test with that path in the message
  // and callers can use the reference unchecked.
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  SceneObject& shape(int k) { return at("Shapes/Shape" + std::to_string(k)); }
  SceneObject& mouth(int k) { return at("Holes/Hole" + std::to_string(k) + "/Mouth"); }
  game::DropItem& item(int k) { return *shape(k).getComponent<game::DropItem>(); }
  game::DropSlot& slot(int k) { return *mouth(k).getComponent<game::DropSlot>(); }
  bool playing(const std::string& path) {
    return at(path).getComponent<AudioSource>()->isPlaying();
  }
  Vec2 where(SceneObject& o) { return o.transform().position().xy(); }
  /// Carries a shape from its middle to a world point, a step of the finger a frame, holds
  /// it there while the physics catches up, and lets go; returns after the frame of the
  /// release.
  void carry(SceneObject& o, Vec2 to) {
    const Vec2 from = where(o);
    e.press(from);
    e->step();
    // At i = 6 the finger is halfway and at i = 12 the factor is 1, the target itself. With the
    // press, the six frames of holding and the release, one call takes 20 frames.
    for (int i = 1; i <= 12; ++i) {
      e.move(from + (to - from) * (static_cast<float>(i) / 12));
      e->step();
    }
    for (int i = 0; i < 6; ++i) {
      e.move(to);
      e->step();
    }
    e.release(to);
    e->step();
  }

  kestro_test::GameTestEngine e{kSource / "assets"};
  game::GameControllerShapeSorter* game = nullptr;
};

}  // namespace

TEST_F(ShapeSorter, EachShapeCarriedToItsHoleSnapsIntoItsMiddleAndIsNamed) {
  ASSERT_NE(game, nullptr);
  auto* voice = at("Sounds/Voice").getComponent<game::LocalizedVoice>();
  for (int k = 0; k < kShapeCount; ++k) {
    SCOPED_TRACE(kShapes[k]);
    // Let go a little off the middle: the mouth, not the exact spot, is what counts.
    carry(shape(k), where(mouth(k)) + Vec2{0.35f, -0.25f});
    // Placement is already settled in the frame of the release; the glide into the middle comes
    // after it, which is why the position is only compared once snapSeconds have passed.
    EXPECT_TRUE(item(k).isPlaced());
    EXPECT_EQ(slot(k).filledBy(), &item(k));
    EXPECT_TRUE(playing("Sounds/Snap"));
    EXPECT_EQ(voice->lastSaid(), at("Sounds/Voice").getComponent<AudioSource>()->clip.path);
    const auto& said = at("Sounds/Voice").getComponent<AudioSource>()->clip.path;
    EXPECT_NE(said.find("ENG/shape_" + std::string(kShapes[k])), std::string::npos) << said;
    EXPECT_TRUE(at("Holes/Hole" + std::to_string(k) + "/Mouth/Sparkle")
                    .getComponent<ParticleSystem>()
                    ->isPlaying());
    e->runFor(item(k).snapSeconds);
    EXPECT_NEAR(where(shape(k)).x, where(mouth(k)).x, 1e-3f);
    EXPECT_NEAR(where(shape(k)).y, where(mouth(k)).y, 1e-3f);
  }
  EXPECT_EQ(game->placedCount(), kShapeCount);
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, ""));
}

TEST_F(ShapeSorter, AWrongHolePushesTheShapeGentlyBackOutAndKeepsItsPlace) {
  const Vec2 squareHole = where(mouth(1));
  // The drop point lies 0.2 below the middle of the hole, so pushing away from it means pushing
  // down, and the sign of the velocity can be checked.
  carry(shape(0), squareHole + Vec2{0, -0.2f});  // the circle, on the square's hole
  EXPECT_FALSE(item(0).isPlaced());
  EXPECT_FALSE(slot(1).isFilled());
  EXPECT_TRUE(playing("Sounds/Bump"));
  auto* body = shape(0).getComponent<Rigidbody2D>();
  e->runFor(0.1);
  EXPECT_LT(body->velocity().y, 0) << "pushed away from the hole, downwards";
  EXPECT_LE(body->velocity().length(), item(0).pushBackSpeed) << "gently";
  e->runFor(2);
  EXPECT_LT(body->velocity().length(), 0.05f) << "and it comes to rest";
  const float out = (where(shape(0)) - squareHole).length();
  EXPECT_GT(out, 0.8f + 0.5f) << "clear of the mouth";
  EXPECT_LT(out, 4.0f) << "not flung across the room";
  // Still free to go into its own hole.
  carry(shape(0), where(mouth(0)));
  EXPECT_TRUE(item(0).isPlaced());
}

TEST_F(ShapeSorter, AShapeLetGoOnTheRugRestsWhereItWasPut) {
  const Vec2 spot{-1.0f, -1.6f};
  carry(shape(2), spot);
  // A full second passes before the check, so a slow drift or a late glide home would show up as a
  // distance over 0.05.
  e->runFor(1);
  EXPECT_FALSE(item(2).isPlaced());
  EXPECT_NEAR(where(shape(2)).x, spot.x, 0.05f);
  EXPECT_NEAR(where(shape(2)).y, spot.y, 0.05f);
}

TEST_F(ShapeSorter, PickingAShapeUpAnswersWithASoundAndALift) {
  const Vec3 rest = shape(3).transform().localScale();
  e.press(where(shape(3)));
  e->runFrames(2);
  EXPECT_TRUE(playing("Sounds/Pick"));
  e->runFrames(10);
  EXPECT_NEAR(shape(3).transform().localScale().x, rest.x * item(3).liftScale, 1e-3f);
  e.release(where(shape(3)));
  e->runFrames(12);
  EXPECT_NEAR(shape(3).transform().localScale().x, rest.x, 1e-3f);
}

TEST_F(ShapeSorter, AShapeTakenBackOutEmptiesItsHoleForItAgain) {
  carry(shape(4), where(mouth(4)));
  e->runFor(0.5);
  ASSERT_TRUE(slot(4).isFilled());
  carry(shape(4), {2, -3});
  EXPECT_FALSE(item(4).isPlaced());
  EXPECT_FALSE(slot(4).isFilled());
  carry(shape(4), where(mouth(4)));
  EXPECT_TRUE(item(4).isPlaced());
}

TEST_F(ShapeSorter, TheLastShapeInBringsTheRewardAndTheNextRoundMovesTheHoles) {
  std::vector<Vec2> places;
  for (int k = 0; k < kShapeCount; ++k)
    places.push_back(where(at("Holes/Hole" + std::to_string(k))));
  for (int k = 0; k < kShapeCount - 1; ++k) carry(shape(k), where(mouth(k)));
  auto* reward = at("Reward").getComponent<game::RewardCelebration>();
  EXPECT_FALSE(reward->isPlaying());
  carry(shape(4), where(mouth(4)));
  // Frames since the one in which the last shape was released. carry() has already run that frame,
  // so the count starts at 0, and each e->step() made outside the helper below must be matched by
  // a ++sinceWon.
  int sinceWon = 0;
  // Stops one frame short of the given time: if framesFor() returns 120, it stops at 119 and the
  // next step is the 120th. It can only move forward, so the times passed to it must not decrease
  // from one call to the next.
  const auto runUntilJustBefore = [&](float seconds) {
    for (; sinceWon < kestro_test::framesFor(seconds) - 1; ++sinceWon) e->step();
  };
  EXPECT_TRUE(game->isWon());
  EXPECT_EQ(game->rounds(), 1);
  EXPECT_TRUE(reward->isPlaying());
  EXPECT_TRUE(at("Reward/Banner").activeSelf());
  EXPECT_TRUE(playing("Reward"));
  EXPECT_TRUE(at("Reward/ConfettiLeftRed").getComponent<ParticleSystem>()->isPlaying());

  // "Well done!" once the heart's name has been said.
  auto* praise = at("Reward/Praise").getComponent<game::LocalizedVoice>();
  runUntilJustBefore(reward->praiseDelaySeconds);
  EXPECT_EQ(praise->lastSaid(), "");
  e->step();
  ++sinceWon;
  EXPECT_NE(praise->lastSaid().find("ENG/correct"), std::string::npos) << praise->lastSaid();
  // The banner goes in the first frame that reaches the reward's length.
  runUntilJustBefore(reward->seconds);
  EXPECT_TRUE(at("Reward/Banner").activeSelf());
  e->step();
  ++sinceWon;
  EXPECT_FALSE(at("Reward/Banner").activeSelf());
  EXPECT_FALSE(reward->isPlaying());

  // The next round, to the frame: until then every shape stays in its hole.
  runUntilJustBefore(game->nextRoundSeconds);
  EXPECT_EQ(game->placedCount(), kShapeCount);
  EXPECT_TRUE(game->isWon());
  e->step();
  EXPECT_EQ(game->placedCount(), 0);
  EXPECT_FALSE(game->isWon());
  e->runFor(game->moveSeconds);
  std::vector<Vec2> now;
  int moved = 0;
  for (int k = 0; k < kShapeCount; ++k) {
    const Vec2 p = where(at("Holes/Hole" + std::to_string(k)));
    now.push_back(p);
    if ((p - places[static_cast<std::size_t>(k)]).length() > 1e-3f) ++moved;
    EXPECT_NEAR(where(shape(k)).x, item(k).home().x, 1e-3f) << "the shapes are back on the rug";
    EXPECT_NEAR(where(shape(k)).y, item(k).home().y, 1e-3f);
  }
  EXPECT_GT(moved, 0);
  // The same five places, shuffled.
  for (const Vec2& p : places) {
    // Exactly one hole on each of the five old places, with five holes in all, means that none is
    // shared and none is left empty.
    EXPECT_EQ(
        std::count_if(now.begin(), now.end(), [&](Vec2 q) { return (q - p).length() < 1e-3f; }), 1);
  }
  // And the round can be won again where the holes now are.
  for (int k = 0; k < kShapeCount; ++k) carry(shape(k), where(mouth(k)));
  EXPECT_EQ(game->rounds(), 2);
}

TEST_F(ShapeSorter, TheShapesNamesAreSpokenInSpanishWhenSpanishIsChosen) {
  // Init() comes first because the next line goes through instance, and the fixture does not call
  // it.
  game::MultilanguageManager::Init(*e);
  game::MultilanguageManager::instance->changeLanguage(1);
  carry(shape(3), where(mouth(3)));
  const auto& said = at("Sounds/Voice").getComponent<AudioSource>()->clip.path;
  EXPECT_NE(said.find("SPA/forma_estrella"), std::string::npos) << said;
  EXPECT_TRUE(at("Sounds/Voice").getComponent<AudioSource>()->isPlaying());
}

TEST_F(ShapeSorter, EveryShapeAndHoleIsBigEnoughAndClearOfTheBackArrow) {
  const Rect back = kestro_test::backArrowWorldBox(at("BackCanvas/BackButton"));
  for (int k = 0; k < kShapeCount; ++k) {
    kestro_test::expectFairTarget(shape(k), back);
    kestro_test::expectFairTarget(mouth(k), back);
  }
}

TEST_F(ShapeSorter, AShapeLetGoInTheBackArrowsCornerOrOffTheRoomGlidesHome) {
  const Rect back = kestro_test::backArrowWorldBox(at("BackCanvas/BackButton"));
  // The first spot is the middle of the arrow's box. The same shape is used for all three, each
  // carry starting from home because the previous glide has ended there.
  for (const Vec2 spot : {Vec2{back.x + back.width / 2, back.y + back.height / 2}, Vec2{-9.5f, -1},
                          Vec2{9.5f, 5.3f}}) {
    carry(shape(0), spot);
    e->runFor(item(0).homeSeconds);
    EXPECT_NEAR(where(shape(0)).x, item(0).home().x, 1e-3f) << spot.x << "," << spot.y;
    EXPECT_NEAR(where(shape(0)).y, item(0).home().y, 1e-3f) << spot.x << "," << spot.y;
  }
}

TEST_F(ShapeSorter, TwoMinutesOfRandomTapsAndDragsKeepEveryShapeInReachAndNothingGrows) {
  const Rect back = kestro_test::backArrowWorldBox(at("BackCanvas/BackButton"));
  // The arrow's box grown by 2 units on every side, hence 4 in each size: a box at x = 1 with
  // width 1 becomes x = -1 with width 5.
  const Rect keepOut{back.x - 2, back.y - 2, back.width + 4, back.height + 4};
  int countAtOneMinute = 0;
  int frame = 0;
  const Rect view = e.camera().worldRect();
  kestro_test::playRandomly(e, 20270102, 120, keepOut, [&] {
    // Frame 3600 is one minute at 60 frames a second, halfway through the play. Taking the count
    // here and not at the start leaves objects created early on out of the comparison at the end.
    if (++frame == 60 * 60) countAtOneMinute = kestro_test::objectCount(*e);
    for (int k = 0; k < kShapeCount; ++k) {
      if (item(k).isDragged()) continue;
      const Vec2 p = where(shape(k));
      // ASSERT_TRUE inside a lambda returns from the lambda only, so play goes on and a lost shape
      // can be reported again on later frames.
      ASSERT_TRUE(view.contains(p)) << kShapes[k] << " left the view at frame " << frame;
    }
    ASSERT_LE(game->placedCount(), kShapeCount);
  });
  e->runFor(2);  // let the last push come to rest
  for (int k = 0; k < kShapeCount; ++k) {
    if (item(k).isPlaced()) continue;
    const Vec2 p = where(shape(k));
    EXPECT_FALSE(keepOut.contains(p)) << kShapes[k] << " rests by the back arrow";
  }
  EXPECT_EQ(kestro_test::objectCount(*e), countAtOneMinute);
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty()) << e.logged().lines(LogLevel::Error)[0];
  EXPECT_TRUE(e.logged().lines(LogLevel::Warning).empty())
      << e.logged().lines(LogLevel::Warning)[0];
}

TEST_F(ShapeSorter, ATapOnAHoleBouncesItWithASoundEvenWhileTheHolesMove) {
  const float rest = mouth(2).transform().localScale().x;
  // The point is worked out anew for each tap, so a hole on its way is aimed at where it is now.
  // Each tap takes two frames.
  const auto tapHole = [&](int k) {
    std::string why;
    const auto p = clickPointOf(*e, mouth(k), why);
    ASSERT_TRUE(p) << why;
    e.inject().press(*p);
    e->step();
    e.inject().release(*p);
    e->step();
  };
  tapHole(2);
  EXPECT_TRUE(mouth(2).getComponent<AudioSource>()->isPlaying());
  e->runFrames(6);
  EXPECT_GT(mouth(2).transform().localScale().x, rest + 0.01f);
  e->runFor(1);
  EXPECT_NEAR(mouth(2).transform().localScale().x, rest, 1e-3f);

  std::vector<Vec2> places;
  for (int k = 0; k < kShapeCount; ++k) places.push_back(where(mouth(k)));
  game->Restart();  // a new round at once: the holes set off
  e->runFrames(10);
  for (int k = 0; k < kShapeCount; ++k) tapHole(k);  // taps on holes on their way
  // Twenty frames have gone by since Restart(), ten waited and two for each of the five taps, and
  // a full moveSeconds follows, so the move has to be over even if a bounce ran meanwhile.
  e->runFor(game->moveSeconds);
  for (const Vec2& p : places) {
    int holesThere = 0;
    for (int k = 0; k < kShapeCount; ++k) holesThere += (where(mouth(k)) - p).length() < 1e-3f;
    EXPECT_EQ(holesThere, 1) << "every hole reached a place of its own";
  }
}

TEST_F(ShapeSorter, ATapOnTheRugOrTheBoardSparklesAndATapOnAShapeDoesNot) {
  auto* answer = at("TapAnswer").getComponent<game::EmptyTapAnswer>();
  for (const Vec2 spot : {Vec2{-7, -3}, Vec2{0.6f, 2.6f}}) {  // the rug, the board's edge
    const int before = answer->answered();
    e.press(spot);
    e->step();
    e.release(spot);
    e->step();
    EXPECT_EQ(answer->answered(), before + 1) << spot.x << "," << spot.y;
  }
  const int before = answer->answered();
  e.press(where(shape(1)));
  e->step();
  e.release(where(shape(1)));
  e->step();
  EXPECT_EQ(answer->answered(), before) << "the shape answers itself";
}
