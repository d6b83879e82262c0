#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/model/localized_voice.h"
#include "game/model/multilanguage_manager.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;

/// A voice over the shipped sounds table.
class Voice : public ::testing::Test {
 protected:
  game::LocalizedVoice* voice(const std::string& group, bool withSource = true) {
    SceneObject* o = e->createObject("Voice");
    if (withSource) o->addComponent<AudioSource>();
    auto* v = o->addComponent<game::LocalizedVoice>();
    v->group = group;
    e->step();
    return v;
  }
  kestro_test::GameTestEngine e{kSource / "assets"};
};

}  // namespace

TEST_F(Voice, SpeaksTheLineInTheLanguageChosenAtTheMomentOfTheCall) {
  game::LocalizedVoice* v = voice("instructions");
  auto* source = v->getComponent<AudioSource>();
  v->play(1);
  EXPECT_NE(source->clip.path.find("ENG/try_again"), std::string::npos) << source->clip.path;
  EXPECT_TRUE(source->isPlaying());
  game::MultilanguageManager::Init(*e);
  game::MultilanguageManager::instance->changeLanguage(1);
  v->play(1);
  EXPECT_NE(source->clip.path.find("SPA/try_again"), std::string::npos) << source->clip.path;
  EXPECT_EQ(v->lastSpoken(), 1);
}

TEST_F(Voice, AMissingGroupLineOrSourceIsLoggedAndNothingPlays) {
  game::LocalizedVoice* v = voice("no_such_group");
  v->play(0);
  EXPECT_FALSE(v->getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(v->lastSpoken(), -1);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "no_such_group"));

  game::LocalizedVoice* w = voice("instructions");
  w->play(40);
  EXPECT_EQ(w->lastSpoken(), -1);

  game::LocalizedVoice* mute = voice("instructions", false);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "needs an AudioSource"));
  mute->play(0);
  EXPECT_EQ(mute->lastSpoken(), -1);
}
