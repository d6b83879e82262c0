/*
 * Plays the shipped animal band scene with simulated touches and checks the round frame by frame.
 * The round first plays a tune itself, during which expected() is -1, then lights the animals one
 * at a time and counts the right taps until the tune is done, applauds and goes on to the next
 * tune. Tests that tap therefore wait for expected() to leave -1 first. The later tests cover how
 * tune text is read and how a scene with a bad tune behaves, without the shipped scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/particle_system.h"
#include "engine/runner/click_point.h"
#include "game/model/localized_voice.h"
#include "game/play/play_along_round.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;
// In the order of the scene's objects: index 2 is Animal2, whose note clip ends in note_duck.
const char* const kAnimals[] = {"frog", "cat", "duck", "bear", "pig"};

/// The shipped animal band, played by tapping its animals.
class AnimalBand : public ::testing::Test {
 protected:
  AnimalBand() {
    e->screen().setSize(480, 270);
    std::ifstream in(kSource / "assets/scenes/MgAnimalBand.json");
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed load
    // is recorded with EXPECT.
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), "MgAnimalBand"));
    round = e->findObject("Band")->getComponent<game::PlayAlongRound>();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    // Throwing lets the function return a reference; GoogleTest reports the exception as a failure
    // of the running test.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  SceneObject& animal(int i) { return at("Animal" + std::to_string(i)); }
  /// The finger goes down on the animal (one frame); release() lifts it (one frame).
  void press(int i) {
    std::string why;
    const auto p = clickPointOf(*e, animal(i), why);
    ASSERT_TRUE(p) << why;
    e.inject().press(*p);
    e->step();
  }
  void release() {
    e.inject().release();
    e->step();
  }
  void tap(int i) {
    press(i);
    release();
  }
  bool playing(const std::string& path) {
    return at(path).getComponent<AudioSource>()->isPlaying();
  }
  // The number of the frame last played. Adding 0.5 rounds to the nearest frame, as a time that
  // falls just short of 1 s would otherwise be cut down to 59.
  int frame() { return static_cast<int>(e->time().time() * 60 + 0.5); }

  kestro_test::GameTestEngine e{kSource / "assets"};
  game::PlayAlongRound* round = nullptr;
};

}  // namespace

TEST_F(AnimalBand, EachAnimalSingsANoteOfItsOwnAndHopsWhenTapped) {
  while (round->expected() < 0 && frame() < 600) e->step();  // after the band has played
  std::set<std::string> notes;
  // Tapping 0 to 4 in order moves the tune on by one note at most, as it begins with animal 0
  // twice, so the round is not finished in the middle of this loop.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kAnimals[i]);
    const Vec3 rest = animal(i).transform().localScale();
    tap(i);
    auto* voice = animal(i).getComponent<AudioSource>();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip.path, std::string("games/animalband/audio/note_") + kAnimals[i]);
    notes.insert(voice->clip.path);
    // Two moments of one hop: larger than 1.05 times the rest size after 0.2 s, back at rest by
    // 0.6 s.
    e->runFor(0.2);
    EXPECT_GT(animal(i).transform().localScale().x, rest.x * 1.05f) << "it hops";
    EXPECT_TRUE(
        at("Animal" + std::to_string(i) + "/Notes").getComponent<ParticleSystem>()->isPlaying());
    e->runFor(0.4);
    EXPECT_NEAR(animal(i).transform().localScale().x, rest.x, 1e-3) << "and lands";
  }
  EXPECT_EQ(notes.size(), 5u);
}

// One second in, the band plays the first tune (frog, frog, bear, bear, pig, pig, bear)
// itself, a note every 0.6 s (36 frames); the light comes on its first animal after the last.
TEST_F(AnimalBand, TheBandPlaysTheTuneFirstThenLightsItsFirstAnimal) {
  const std::vector<int> tune = {0, 0, 3, 3, 4, 4, 3};
  e->runFrames(60);  // frames 0 to 59
  EXPECT_FALSE(round->isPlayingFirst());
  for (std::size_t k = 0; k < tune.size(); ++k) {
    // Silencing all five first means that a voice heard after the step began on that very frame.
    // Without this, a repeated note such as the second 0 could pass on the sound of the first.
    for (int i = 0; i < 5; ++i) animal(i).getComponent<AudioSource>()->stop();
    e->step();  // frame 60 + 36 k
    SCOPED_TRACE("note " + std::to_string(k) + " at frame " + std::to_string(frame()));
    EXPECT_TRUE(round->isPlayingFirst());
    EXPECT_TRUE(animal(tune[k]).getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(at("Marker").activeInHierarchy());
    EXPECT_EQ(round->expected(), -1) << "taps now are not counted";
    // With the step above this makes the 36 frames of one note.
    e->runFrames(35);
    // Picks an animal that is not the one playing: animal 1 while the note is 0, otherwise animal
    // 0.
    EXPECT_FALSE(animal(tune[k] == 0 ? 1 : 0).getComponent<AudioSource>()->isPlaying());
  }
  // Frame 311, the last of the seventh note; the light is due on frame 312.
  EXPECT_EQ(frame(), 60 + 36 * 7 - 1);
  EXPECT_FALSE(at("Marker").activeInHierarchy());
  e->step();
  EXPECT_FALSE(round->isPlayingFirst());
  EXPECT_TRUE(at("Marker").activeInHierarchy());
  EXPECT_EQ(round->expected(), 0);
  EXPECT_EQ(at("Marker").transform().position(), animal(0).transform().position());
}

TEST_F(AnimalBand, PlayingTheTuneThroughBringsApplauseAndTheNextTuneThreeSecondsLater) {
  while (round->expected() < 0 && frame() < 600) e->step();
  const std::vector<int> tune = {0, 0, 3, 3, 4, 4, 3};
  // Stops one short of the end, because the loop looks at the next note's animal and the last note
  // is checked by itself below.
  for (std::size_t n = 0; n + 1 < tune.size(); ++n) {
    ASSERT_EQ(round->expected(), tune[n]) << "note " << n;
    // Animal 4 is wrong for the notes 0 and 3, and animal 1 stands in when the note is 4.
    tap(tune[n] == 4 ? 1 : 4);  // a wrong animal only sings
    EXPECT_EQ(round->step(), static_cast<int>(n));
    tap(tune[n]);
    EXPECT_EQ(round->step(), static_cast<int>(n + 1));
    e->runFor(0.3);  // the light glides over to the next animal
    EXPECT_NEAR(at("Marker").transform().position().x, animal(tune[n + 1]).transform().position().x,
                1e-3);
  }
  EXPECT_FALSE(playing("Band/Applause"));
  // Press and release are kept apart here so that the state can be read on the frame between them.
  press(3);  // the last note: the world button acts in the frame after the press
  EXPECT_EQ(round->tunesDone(), 0);
  e->step();
  const int done = frame();
  EXPECT_EQ(round->tunesDone(), 1);
  EXPECT_TRUE(playing("Band/Applause"));
  EXPECT_TRUE(at("Band/Confetti/Gold").getComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(at("Band/Voice").getComponent<game::LocalizedVoice>()->lastSaid(),
            "Game/MultilangSounds/ENG/correct");
  EXPECT_FALSE(at("Marker").activeInHierarchy());
  EXPECT_EQ(round->expected(), -1);
  release();
  tap(0);  // between tunes the animals still sing, and nothing is counted
  EXPECT_TRUE(animal(0).getComponent<AudioSource>()->isPlaying());
  // Counts from the finishing frame, not from now: the release and the tap have used three frames,
  // so 176 more lead to frame done + 179, the last one before the next tune.
  e->runFrames(done + 180 - 1 - frame());
  EXPECT_EQ(round->expected(), -1) << "frame " << frame();
  e->step();  // three seconds after the last note the band plays the next tune first
  EXPECT_EQ(round->tune(), 1);
  EXPECT_TRUE(round->isPlayingFirst());
  EXPECT_TRUE(animal(0).getComponent<AudioSource>()->isPlaying());
  // The first note has already had its opening frame, so 323 frames reach the end of the ninth, 36
  // x 9 = 324 frames in all.
  e->runFrames(36 * 9 - 1);  // its nine notes
  EXPECT_EQ(round->expected(), -1);
  e->step();
  EXPECT_EQ(round->expected(), 0);
  EXPECT_TRUE(at("Marker").activeInHierarchy());
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, ""));
}

struct TuneCase {
  const char* text;
  int players;
  std::vector<int> notes;
  const char* error;
};

class TuneText : public ::testing::TestWithParam<TuneCase> {};

TEST_P(TuneText, ReadsPlayerIndicesOrSaysWhatIsWrong) {
  std::string error;
  // One bad entry empties the result: "0 3" with three players gives no notes at all, not the
  // leading 0. Valid indices run from 0 to players - 1.
  EXPECT_EQ(game::PlayAlongRound::parseTune(GetParam().text, GetParam().players, error),
            GetParam().notes);
  EXPECT_EQ(error, GetParam().error);
}

// Spaces and commas both separate notes, and empty entries between them are skipped, so " 2,1, 0
// ,,2 " reads as 2, 1, 0, 2. The cases are named by index because the texts hold characters that a
// test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Texts, TuneText,
    ::testing::Values(TuneCase{"0 1 2", 3, {0, 1, 2}, ""},
                      TuneCase{" 2,1, 0 ,,2 ", 3, {2, 1, 0, 2}, ""},
                      TuneCase{"0 3", 3, {}, "\"3\" is no player (there are 3)"},
                      TuneCase{"0 -1", 3, {}, "\"-1\" is no player (there are 3)"},
                      TuneCase{"0 x1", 3, {}, "\"x1\" is no player (there are 3)"},
                      TuneCase{"  ", 3, {}, "it has no notes"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PlayAlongRoundScene, LeavesOutABrokenTuneWithALogLineAndPlaysTheOthers) {
  kestro_test::GameTestEngine e;
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(R"({"objects": [
    {"name": "A"}, {"name": "B"},
    {"name": "Round", "components": [{"type": "PlayAlongRound", "players": ["A", "B"],
      "tunes": ["0 7", "1 0"], "firstDelay": 0}]}]})"),
                                                  "Round"));
  // With a first delay of 0 a single frame is enough for the round to wait for its first note.
  e->step();
  auto* round = e->findObject("Round")->getComponent<game::PlayAlongRound>();
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "the tune \"0 7\" is left out"));
  // Of the two tunes "1 0" remains, so the round waits for player 1, which is B.
  EXPECT_EQ(round->expected(), 1);
  // Reported straight to the round by player index, since A and B are bare objects with nothing on
  // them to touch.
  round->tapped(1);
  round->tapped(0);
  EXPECT_EQ(round->tunesDone(), 1);
}
