/*
 * Drives the star row, the tap-to-pop object and the floating spawner through small scenes written
 * as inline JSON, with no asset files involved. A test loads its scene, which also steps the
 * engine one frame, then fetches components by object name and calls them directly or advances
 * frames. Events named in the JSON link the pieces, so a pop can fill a row and a full row can pop
 * an object. Time is counted in frames of a sixtieth of a second, and the frame spent in loading
 * counts as the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/float_up_spawner.h"
#include "game/play/pop_on_tap.h"
#include "game/play/star_row.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

/// A scene of its own for each piece, on the test engine's plain camera.
class PlayPieces : public ::testing::Test {
 protected:
  // The assertion leaves only this helper when loading fails, not the calling test. The step
  // afterwards is frame 1, which the frame counts in the tests rely on.
  void load(const char* json) {
    ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(json), "Pieces"));
    e->step();
  }
  template <class T>
  T& piece(const std::string& name) {
    // Nothing checks for null here: the object must exist by that name and carry a T, or the test
    // crashes instead of failing.
    return *e->findObject(name)->getComponent<T>();
  }
  kestro_test::GameTestEngine e;
};

// Star2 lacks a SpriteRenderer on purpose, yet still takes up a place in the row. Full swells for
// 10 seconds, so it is still there to be asked whether it popped.
constexpr char kStars[] = R"({"objects": [
  {"name": "Star0", "components": [{"type": "SpriteRenderer"}]},
  {"name": "Star1", "components": [{"type": "SpriteRenderer"}]},
  {"name": "Star2"},
  {"name": "Counter", "components": [{"type": "StarRow"}]},
  {"name": "Row", "components": [{"type": "StarRow", "stars": ["Star0", "Star1", "Star2"],
    "onFull": [{"target": "Full", "component": "PopOnTap", "operation": "pop"}]}]},
  {"name": "Full", "components": [{"type": "PopOnTap", "popSeconds": 10}]}]})";

}  // namespace

TEST_F(PlayPieces, AStarRowFiresOnFullOnceAtItsLastStarAndIgnoresFillsPastIt) {
  load(kStars);
  // The faulty star is reported while loading, and the row still needs three fills.
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "\"Star2\" has no SpriteRenderer"));
  auto& row = piece<game::StarRow>("Row");
  auto& full = piece<game::PopOnTap>("Full");
  row.fill();
  row.fill();
  EXPECT_FALSE(full.popped());
  row.fill();
  EXPECT_TRUE(row.isFull());
  EXPECT_TRUE(full.popped());
  // A fourth fill leaves the count at 3 instead of running past the number of stars.
  row.fill();
  EXPECT_EQ(row.filled(), 3);
  row.clear();
  EXPECT_EQ(row.filled(), 0);
  EXPECT_FALSE(row.isFull());
  auto& empty = piece<game::StarRow>("Counter");
  empty.fill();  // a row without stars is never full
  EXPECT_FALSE(empty.isFull());
}

TEST_F(PlayPieces, APopFiresOnceAndTheObjectIsGoneWhenItsSwellEnds) {
  load(R"({"objects": [
    {"name": "Bubble", "components": [{"type": "PopOnTap", "popSeconds": 0.5,
      "onPopped": [{"target": "Row", "component": "StarRow", "operation": "fill"}]}]},
    {"name": "S0", "components": [{"type": "SpriteRenderer"}]},
    {"name": "S1", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Row", "components": [{"type": "StarRow", "stars": ["S0", "S1"]}]}]})");
  auto& bubble = piece<game::PopOnTap>("Bubble");
  bubble.pop();
  // The second pop must not fire onPopped again: the row has two stars, so a repeat would show as
  // 2 below.
  bubble.pop();
  EXPECT_EQ(piece<game::StarRow>("Row").filled(), 1);
  // Popped in frame 1: the half-second swell ends in frame 31, and the bubble with it.
  e->runFrames(29);
  ASSERT_NE(e->findObject("Bubble"), nullptr);
  EXPECT_GT(e->findObject("Bubble")->transform().localScale().x, 1.3f);
  e->step();
  EXPECT_EQ(e->findObject("Bubble"), nullptr);
}

TEST_F(PlayPieces, PopsAFewFramesApartAreEachHeardToTheEndOfTheirSound) {
  load(R"({"objects": [
    {"name": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
    {"name": "A", "components": [{"type": "PopOnTap", "sound": "Sound"}]},
    {"name": "B", "components": [{"type": "PopOnTap", "sound": "Sound"}]}]})");
  auto& source = piece<AudioSource>("Sound");
  // A quarter of a second: 15 frames.
  source.clip.asset = AudioClip::fromSamples("pop", 6000, 1, std::vector<float>(1500, 0.5f));
  // Asks the mixer afresh at each call how many one-shot sounds are still playing through the
  // source.
  const auto heard = [&] { return e->service<AudioMixer>()->oneShotClips(source).size(); };

  piece<game::PopOnTap>("A").pop();
  e->runFrames(3);
  piece<game::PopOnTap>("B").pop();
  EXPECT_EQ(heard(), 2u) << "the second pop plays over the first";
  // 3 + 11 = 14 frames since the first pop, one short of its 15. The single steps below pin the
  // exact frame in which each sound ends.
  e->runFrames(11);
  EXPECT_EQ(heard(), 2u) << "14 frames after the first pop";
  e->step();
  EXPECT_EQ(heard(), 1u) << "the first pop's sound ends 15 frames after it";
  e->runFrames(2);
  EXPECT_EQ(heard(), 1u);
  e->step();
  EXPECT_EQ(heard(), 0u) << "the second pop's sound ends 15 frames after it";
  EXPECT_FALSE(source.isPlaying()) << "the source's own clip voice is left free";
}

TEST_F(PlayPieces, TheFavouredTemplateComesItsShareOfTheTimeAndTheOthersShareTheRest) {
  // The interval is far shorter than a frame, yet one clone comes per frame: 1 from loading and
  // 1999 more make 2000. Zero speed and the huge maxAlive keep them all in the scene to be
  // counted.
  load(R"({"objects": [
    {"name": "A", "active": false}, {"name": "B", "active": false},
    {"name": "C", "active": false}, {"name": "D", "active": false},
    {"name": "S", "components": [{"type": "FloatUpSpawner", "templates": ["A", "B", "C", "D"],
      "interval": 0.0001, "maxAlive": 100000, "minSpeed": 0, "maxSpeed": 0, "favoured": 2,
      "favouredShare": 0.5}]}]})");
  e->runFrames(1999);
  auto& s = piece<game::FloatUpSpawner>("S");
  ASSERT_EQ(s.spawned(), 2000);
  int count[4] = {0, 0, 0, 0};
  for (const auto& c : e->findObject("S")->children()) {
    // A clone's name begins with its template's letter, so 'A' to 'D' map to 0 to 3.
    const int i = c->name()[0] - 'A';
    ASSERT_TRUE(i >= 0 && i < 4) << c->name();
    ++count[i];
  }
  // Template 2 expects half of 2000, and the other three share the remaining 1000, about 333 each.
  // The tolerances are over four standard deviations of such random draws.
  EXPECT_NEAR(count[2], 1000, 100);
  for (int i : {0, 1, 3}) EXPECT_NEAR(count[i], 333, 70) << "template " << i;
}

TEST_F(PlayPieces, AFloaterRisesAtItsSpeedAndIsRemovedOncePastTheTop) {
  // The interval of 100 seconds keeps a second floater out. The top at 1.02 lies between the
  // heights of frame 20 (1.0) and frame 21 (1.05), so rounding can't shift the frame of removal.
  load(R"({"objects": [
    {"name": "A", "active": false},
    {"name": "S", "components": [{"type": "FloatUpSpawner", "templates": ["A"],
      "interval": 100, "minSpeed": 3, "maxSpeed": 3, "startY": 0, "endY": 1.02,
      "swayAmplitude": 0}]}]})");
  auto& s = piece<game::FloatUpSpawner>("S");
  ASSERT_EQ(s.alive(), 1);
  // 3 units a second is a twentieth of a unit a frame, from its first frame: 1.0 after 20
  // frames, past the top in the 21st.
  e->runFrames(19);
  ASSERT_EQ(s.alive(), 1);
  EXPECT_NEAR(e->findObject("S")->children()[0]->transform().position().y, 1.0f, 1e-4f);
  e->step();
  EXPECT_EQ(s.alive(), 0);
  // The total counts floaters ever made, so it stays at 1 after the removal.
  EXPECT_EQ(s.spawned(), 1);
}

TEST_F(PlayPieces, ATemplateThatIsGoneIsSaidOnceAndTheOthersStillFloat) {
  load(R"({"objects": [
    {"name": "A", "active": false}, {"name": "B", "active": false},
    {"name": "S", "components": [{"type": "FloatUpSpawner", "templates": ["A", "B"],
      "interval": 0.1, "maxAlive": 1000, "minSpeed": 0, "maxSpeed": 0}]}]})");
  // Destroyed only after loading, so the spawner has already started with both templates.
  e->findByPath("B")->destroy();
  // Ten seconds at an interval of 0.1 give about a hundred turns, plenty for a repeated error to
  // show.
  e->runFrames(600);
  auto& s = piece<game::FloatUpSpawner>("S");
  EXPECT_GT(s.spawned(), 20);
  int said = 0;
  // Templates are numbered from 0 in the message, so template 1 is B.
  for (const std::string& line : e.logged().lines(LogLevel::Error))
    said += line.find("template 1 is gone") != std::string::npos ? 1 : 0;
  EXPECT_EQ(said, 1);
}
