/*
 * Loads a one-object scene with an audio source and a LocalizedVoice, asks for lines by index and
 * checks which sound path was chosen and whether the source plays. The language is read from the
 * shared MultilanguageManager when a line is said, so changing it between two calls changes the
 * folder of the second. load() has to run before `voice` is used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "game/model/localized_voice.h"
#include "game/model/multilanguage_manager.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

/// A voice of the shipped "instructions" group, or of a group that is not there, on the
/// shipped sounds file.
class LocalizedVoiceLines : public ::testing::Test {
 protected:
  void load(const char* group) {
    const std::string scene = std::string(R"({"objects": [{"name": "Voice", "components": [
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "LocalizedVoice", "group": ")") +
                              group + R"("}]}]})";
    ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(scene), "Voice"));
    e->step();
    // The scene owns the component, so this pointer has to be fetched again after each restart.
    voice = e->findObject("Voice")->getComponent<game::LocalizedVoice>();
  }
  bool speaking() { return e->findObject("Voice")->getComponent<AudioSource>()->isPlaying(); }

  kestro_test::GameTestEngine e{std::filesystem::path(KESTRO_SOURCE_DIR) / "assets"};
  game::LocalizedVoice* voice = nullptr;
};

}  // namespace

TEST_F(LocalizedVoiceLines, SaysTheLineInTheLanguageChosenAtTheMoment) {
  load("instructions");
  voice->say(0);
  EXPECT_EQ(voice->lastSaid(), "Game/MultilangSounds/ENG/correct");
  EXPECT_TRUE(speaking());
  game::MultilanguageManager::instance->changeLanguage(game::MultilanguageManager::SPA);
  voice->say(1);
  EXPECT_EQ(voice->lastSaid(), "Game/MultilangSounds/SPA/try_again");
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, ""));
}

TEST_F(LocalizedVoiceLines, ALineThatIsNotThereIsLoggedAndNothingIsSaid) {
  for (const char* group : {"instructions", "no such group"}) {
    e.restart();
    load(group);
    // Counted after loading, so errors logged while the scene loads cannot pass for the one say()
    // must log.
    const std::size_t before = e.logged().lines(LogLevel::Error).size();
    // For "instructions" the index is what is missing; for the other name it is the group itself.
    voice->say(40);
    EXPECT_GT(e.logged().lines(LogLevel::Error).size(), before) << group;
    EXPECT_EQ(voice->lastSaid(), "") << group;
    EXPECT_FALSE(speaking()) << group;
    e->step();  // and the game goes on
  }
}
