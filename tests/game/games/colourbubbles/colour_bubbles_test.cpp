/*
 * Plays the shipped colour bubbles scene on its real assets: a colour is asked for by voice and
 * picture, a tap pops a rising bubble, and five pops of the asked colour fill the stars and bring
 * a reward before another colour is asked. The fixture loads the scene and keeps pointers to the
 * controller, the spawner and the star row, while the tests send touches and step frames. Most
 * tests first run until a colour is asked, because asked() is negative until then and cannot index
 * the colour names. The last test drives a spawner alone in a tiny scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/games/colourbubbles/game_controller_colour_bubbles.h"
#include "game/model/localized_voice.h"
#include "game/model/multilanguage_manager.h"
#include "game/play/float_up_spawner.h"
#include "game/play/pop_on_tap.h"
#include "game/play/star_row.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;

/// The shipped colour bubbles, played by tapping bubbles.
class ColourBubbles : public ::testing::Test {
 protected:
  ColourBubbles() {
    e->screen().setSize(480, 270);
    std::ifstream in(kSource / "assets/scenes/MgColourBubbles.json");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), "MgColourBubbles"));
    game = e->findObject("Game")->getComponent<game::GameControllerColourBubbles>();
    spawner = e->findObject("Bubbles")->getComponent<game::FloatUpSpawner>();
    stars = e->findObject("Stars")->getComponent<game::StarRow>();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    // Throwing ends the test with the missing path in its message, where a null pointer would
    // crash the whole run.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  /// A bubble of that colour let go at x, tapped where it has floated to a frame later.
  void popNew(int colour, float x = 0) {
    SceneObject* b = spawner->spawn(colour, x);
    ASSERT_NE(b, nullptr);
    e->step();
    // The bubble keeps floating, so its position is read again for the press and for the release.
    // The release relies on the popped bubble still existing one frame after the press.
    e.press(b->transform().position().xy());
    e->step();
    e.release(b->transform().position().xy());
    e->step();
  }
  const std::string& said() {
    return at("Game/Voice").getComponent<game::LocalizedVoice>()->lastSaid();
  }
  bool playing(const std::string& path) {
    return at(path).getComponent<AudioSource>()->isPlaying();
  }
  /// The names of the one-shots the source at path plays, oldest first.
  std::vector<std::string> oneShots(const std::string& path) {
    std::vector<std::string> names;
    for (const AudioClip* clip :
         e->service<AudioMixer>()->oneShotClips(*at(path).getComponent<AudioSource>())) {
      names.push_back(clip->name());
    }
    return names;
  }
  // Adding a half before cutting off rounds to the nearest frame, since summed 1/60 s steps can
  // fall just short: 0.8 s gives 48.5, or 48.4999 with the error, and both become 48.
  int frame() { return static_cast<int>(e->time().time() * 60 + 0.5); }
  /// Runs up to the frame at which the game asks for a colour; returns that frame.
  int untilAsked() {
    // The bound of 600 frames is 10 s, so a game that stays silent fails the caller's checks
    // instead of looping without end.
    for (int i = 0; i < 600 && game->asked() < 0; ++i) e->step();
    return frame();
  }

  kestro_test::GameTestEngine e{kSource / "assets"};
  game::GameControllerColourBubbles* game = nullptr;
  game::FloatUpSpawner* spawner = nullptr;
  game::StarRow* stars = nullptr;
};

const char* const kEnglish[] = {"red", "blue", "yellow", "green", "purple"};
const char* const kSpanish[] = {"rojo", "azul", "amarillo", "verde", "morado"};

}  // namespace

TEST_F(ColourBubbles, TheFirstColourIsAskedForByVoiceAndShownInTheCloud) {
  EXPECT_EQ(untilAsked(), 48) << "0.8 s in";
  const int c = game->asked();
  ASSERT_GE(c, 0);
  EXPECT_EQ(said(), std::string("Game/MultilangSounds/ENG/ask_") + kEnglish[c]);
  EXPECT_EQ(at("Cloud/Wanted").getComponent<SpriteRenderer>()->sprite.path,
            std::string("games/colourbubbles/sprites/bubble_") + kEnglish[c]);
  EXPECT_EQ(spawner->favoured, c) << "the asked colour keeps coming";
}

TEST_F(ColourBubbles, BubblesRiseWithinTheirLaneAndLeaveAtTheTopAndTheirNumberStaysBounded) {
  int most = 0;
  for (int s = 0; s < 60 * 30; ++s) {
    e->step();
    most = std::max(most, spawner->alive());
    for (const auto& b : at("Bubbles").children()) {
      const Vec3 p = b->transform().position();
      // The sway carries a bubble past the lane it was let go in by up to its amplitude on either
      // side; the small extra absorbs float rounding.
      ASSERT_GE(p.x, spawner->minX - spawner->swayAmplitude - 1e-3f);
      ASSERT_LE(p.x, spawner->maxX + spawner->swayAmplitude + 1e-3f);
      ASSERT_LE(p.y, spawner->endY + 0.1f);
    }
  }
  // Equality checks two things at once: the cap is really reached in these thirty seconds, and it
  // is not exceeded.
  EXPECT_EQ(most, spawner->maxAlive);
  // With at most maxAlive bubbles in the air, spawning over 10 more than that means at least 11
  // have gone.
  EXPECT_GT(spawner->spawned(), spawner->maxAlive + 10) << "bubbles left at the top";
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, ""));
}

TEST_F(ColourBubbles, APopBurstsTheBubbleWithASoundAndSaysItsColour) {
  untilAsked();
  // The next colour, wrapping round the five: asked 4 gives 0, so it cannot be the asked one.
  const int other = (game->asked() + 1) % 5;
  const std::size_t before = at("Bubbles").children().size();
  popNew(other);
  EXPECT_EQ(oneShots("Sounds/Pop"), std::vector<std::string>{"pop"});
  EXPECT_EQ(said(), std::string("Game/MultilangSounds/ENG/colour_") + kEnglish[other]);
  EXPECT_EQ(stars->filled(), 0) << "another colour fills no star";
  bool splash = false;  // a clone of the splash of its colour, at the root
  const std::string name = "Splash" + std::to_string(other);
  // Only the start of the name is compared, so a suffix on the clone's name does not matter.
  e->forEachRoot([&](SceneObject& r) { splash = splash || r.name().starts_with(name); });
  EXPECT_TRUE(splash);
  e->runFor(0.2);
  EXPECT_LT(at("Bubbles").children().size(), before + 1) << "the popped bubble is gone";
}

TEST_F(ColourBubbles, FivePopsOfTheAskedColourFillTheStarsAndBringTheRewardThenANewColour) {
  untilAsked();
  const int c = game->asked();
  for (int n = 1; n <= 5; ++n) {
    EXPECT_FALSE(playing("Sounds/Applause"));
    // The bubbles are let go at x = -1, 0, 1, 2 and 3, which keeps them apart from one another.
    popNew(c, -2.0f + n);
    EXPECT_EQ(stars->filled(), n);
    EXPECT_TRUE(playing("Sounds/Chime"));
    EXPECT_EQ(at("Stars/Star" + std::to_string(n - 1)).getComponent<SpriteRenderer>()->sprite.path,
              "games/colourbubbles/sprites/star_full");
  }
  const int full = frame() - 1;  // the fifth pop's press
  EXPECT_TRUE(playing("Sounds/Applause"));
  EXPECT_TRUE(at("Confetti/Gold").getComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(at("Game/Cheer").getComponent<game::LocalizedVoice>()->lastSaid(),
            "Game/MultilangSounds/ENG/correct");
  EXPECT_EQ(game->asked(), -1);
  popNew(c);  // between rounds a pop only speaks
  EXPECT_EQ(stars->filled(), 5);
  // Runs to the last frame of the pause, allowing for frames already spent. With the press at
  // frame 100, the extra pop ends at 104, so 175 more frames reach 279 and the single step below
  // reaches 280, which is 180 frames or 3 s after the press.
  e->runFrames(full + 180 - 1 - frame());
  EXPECT_EQ(game->asked(), -1);
  e->step();  // three seconds after the fifth pop
  EXPECT_GE(game->asked(), 0);
  EXPECT_NE(game->asked(), c) << "another colour";
  EXPECT_EQ(stars->filled(), 0);
  EXPECT_EQ(at("Stars/Star0").getComponent<SpriteRenderer>()->sprite.path,
            "games/colourbubbles/sprites/star_empty");
  EXPECT_EQ(game->rounds(), 2);
}

TEST_F(ColourBubbles, TheColoursAreSpokenInSpanishWhenSpanishIsChosen) {
  untilAsked();
  ASSERT_NE(game::MultilanguageManager::instance.get(), nullptr);
  game::MultilanguageManager::instance->changeLanguage(game::MultilanguageManager::SPA);
  for (int colour = 0; colour < 5; ++colour) {
    popNew(colour);
    EXPECT_EQ(said(), std::string("Game/MultilangSounds/SPA/color_") + kSpanish[colour]);
  }
  game->askAgain();
  // The loop popped each colour once, so the asked one filled a single star, the round is still
  // open and asked() is a valid index.
  EXPECT_EQ(said(), std::string("Game/MultilangSounds/SPA/pide_") + kSpanish[game->asked()]);
  EXPECT_FALSE(e.logged().contains(LogLevel::Warning, ""));
}

TEST_F(ColourBubbles, TappingTheCloudAsksForTheColourAgain) {
  untilAsked();
  // The first request is silenced so that a voice heard further down can only come from the tap on
  // the cloud.
  at("Game/Voice").getComponent<AudioSource>()->stop();
  const Vec2 cloud = at("Cloud").transform().position().xy();
  e.press(cloud);
  e->runFrames(2);
  e.release(cloud);
  e->step();
  EXPECT_TRUE(playing("Cloud"));
  EXPECT_TRUE(playing("Game/Voice"));
  EXPECT_EQ(said(), std::string("Game/MultilangSounds/ENG/ask_") + kEnglish[game->asked()]);
}

TEST(FloatUpSpawnerScene, AnUnknownTemplateIsLoggedAndNothingAppears) {
  kestro_test::GameTestEngine e;
  // The list holds one template, so index 3 is out of range. The first delay of 100 s lies far
  // beyond the one step run here, so the spawner's own bubbles cannot disturb the count.
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(R"({"objects": [
    {"name": "T", "active": false},
    {"name": "S", "components": [{"type": "FloatUpSpawner", "templates": ["T"],
      "firstDelay": 100}]}]})"),
                                                  "S"));
  e->step();
  auto* s = e->findObject("S")->getComponent<game::FloatUpSpawner>();
  EXPECT_EQ(s->spawn(3, 0), nullptr);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "no template 3"));
  EXPECT_EQ(s->alive(), 0);
}
