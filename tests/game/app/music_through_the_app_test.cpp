/*
 * Runs the shipped app from its intro through the menu and the minigames, and checks what must
 * last across scene changes. Frames go through the fixture's step(), which looks at the music
 * track after each one and counts silent frames and jumps, so a test can run a whole journey and
 * read the totals at the end. Other tests cover the back button's sound, the music setting after a
 * restart, and the privacy of what the app writes to disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/push_messaging.h"
#include "game/app/game_loading_screen.h"
#include "game/model/music_manager.h"
#include "game/model/sound_transition.h"
#include "game/services/kestro_analytics.h"
#include "tests/game/app/shipped_app.h"
#include "tests/game/services/analytics_test_support.h"

namespace game {
namespace {

/// The shipped app from the intro on, its scene changes asked of the loading screen as the
/// icons and the back buttons ask them, every frame checking the music.
class MusicThroughTheApp : public testing::Test {
 protected:
  // Waits until the scene is in and the loading screen has closed, for at most 12 simulated
  // seconds, and passes step() so that the music is checked during transitions as well.
  bool reach(const std::string& name) {
    return e.reach(name, 12, [this] { step(); });
  }
  // One frame, checking that the music track never starts again nor stops.
  void step() {
    e->step();
    MusicManager* music = MusicManager::instance.get();
    // Before the music exists there is nothing to check, and such frames are left out of
    // framesWithMusic.
    if (!music) return;
    const engine::AudioSource* source = music->getComponent<engine::AudioSource>();
    // A failed ASSERT leaves just this function, not the test that called it.
    ASSERT_NE(source, nullptr);
    ++framesWithMusic;
    if (!source->isPlaying()) ++silentFrames;
    // The track moves on by exactly a frame each frame, wrapping at the loop's end.
    const double t = source->time();
    // Negative until the first look at the track, when there is no earlier time to compare with.
    if (lastTrackTime >= 0) {
      const double length = source->clip->lengthSeconds();
      // With a 10 s track last seen at 9.99 s, the next frame is expected at 10.0067 - 10 = 0.0067
      // s.
      const double expected = std::fmod(lastTrackTime + e->time().deltaTime(), length);
      const double off = std::fabs(t - expected);
      // The second test is for rounding at the loop point: a track at 0.0000 s when 9.9999 s was
      // expected is off by almost the whole length, yet has not jumped. A track that stands still
      // is off by a frame, about 0.0167 s, and counts as a break.
      if (off > 1e-3 && std::fabs(off - length) > 1e-3) ++breaks;
    }
    lastTrackTime = t;
  }
  void run(double seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) step();
  }
  std::string everyFileOfTheDataFolder() {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(e.data().path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // The file name goes in before the content, so the searches also cover names.
      all += entry.path().filename().string() + ":\n" + text.str() + "\n";
    }
    return all;
  }

  kestro_test::ShippedApp e;
  int framesWithMusic = 0;
  int silentFrames = 0;
  int breaks = 0;
  double lastTrackTime = -1;
};

// The same manager must live through all the scene changes; a new one would start the track again.
TEST_F(MusicThroughTheApp, OneTrackPlaysWithoutABreakFromTheIntroThroughBothGamesAndBack) {
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  MusicManager* first = MusicManager::instance.get();
  ASSERT_NE(first, nullptr) << "the intro starts the music";
  ASSERT_TRUE(reach("MainMenu"));
  run(5);
  for (const char* game : {"MgPrincessCall", "MgValmora"}) {
    GameLoadingScreen::instance()->doTransitionToMg(game);
    ASSERT_TRUE(reach(game)) << game;
    run(2);
    GameLoadingScreen::instance()->doTransitionToMain();
    ASSERT_TRUE(reach("MainMenu")) << game;
    run(1);
  }
  EXPECT_EQ(MusicManager::instance.get(), first);
  // Without this the two zeros below could come from hardly any checked frames. The fixed runs
  // give 5 + 2 x (2 + 1) = 11 s, and the intro and the transitions must bring the rest of the 20
  // s.
  EXPECT_GT(framesWithMusic, 60 * 20);
  EXPECT_EQ(silentFrames, 0);
  EXPECT_EQ(breaks, 0) << "the track jumped or started again";
  auto* mixer = e->service<engine::AudioMixer>();
  ASSERT_NE(mixer, nullptr);
  // One voice on the source means that the track is not also playing a second time over itself.
  EXPECT_EQ(mixer->voiceCount(*first->getComponent<engine::AudioSource>()), 1u);
}

TEST_F(MusicThroughTheApp, TheBackButtonSwishesAndTheSwishGoesOnceItHasEnded) {
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  ASSERT_TRUE(reach("MainMenu"));
  GameLoadingScreen::instance()->doTransitionToMg("MgValmora");
  ASSERT_TRUE(reach("MgValmora"));
  run(1);
  engine::SceneObject* whoosh = e->findByPath("BackCanvas/Whoosh");
  ASSERT_NE(whoosh, nullptr);
  // The handle turns false once the object is destroyed, when the plain pointer may no longer be
  // used. It is therefore tested before each later look at the object.
  const auto handle = whoosh->handle();
  e.tap("BackCanvas/BackButton", [this] { step(); });
  ASSERT_TRUE(handle);
  const engine::AudioSource* sound = whoosh->getComponent<engine::AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isPlaying());
  // A persistent object is not removed by a scene change, so the sound can outlast the scene that
  // the button leaves.
  EXPECT_TRUE(whoosh->isPersistent());
  // The swish lasts 0.6 s; then its object removes itself, persistent as it is.
  run(1);
  EXPECT_FALSE(handle) << "gone once its sound has ended";
  ASSERT_TRUE(reach("MainMenu"));
}

TEST_F(MusicThroughTheApp, TheMusicSwitchedOffStaysOffThroughTheNextRun) {
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  ASSERT_TRUE(reach("MainMenu"));
  MusicManager::instance->enabled(false);
  // The data folder is kept while the app starts afresh, so the setting can come back only from
  // what was saved. Pointers taken before this line are no longer valid, which is why the manager
  // is fetched again below.
  e.restart();
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  ASSERT_TRUE(reach("MainMenu"));
  ASSERT_NE(MusicManager::instance.get(), nullptr);
  EXPECT_FALSE(MusicManager::instance->isEnabled());
  EXPECT_FALSE(MusicManager::instance->getComponent<engine::AudioSource>()->isPlaying());
}

// Hands the app a push token and a device identifier by the paths where they could leak, lets it
// write everything out, then searches the whole data folder for them.
TEST_F(MusicThroughTheApp, NoFileTheAppWritesHoldsAPushTokenOrADeviceIdentifier) {
  const std::string token = "fcm-TOKEN-4f9a8b7c6d5e4f3a2b1c";
  ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
  ASSERT_TRUE(reach("MainMenu"));
  run(1);  // the menu's first frame starts the analytics services
  // The cast reaches deliverToken(), with which the desktop service plays the part of a token
  // arriving.
  auto* push = dynamic_cast<engine::DesktopPushMessaging*>(e->service<engine::PushMessaging>());
  ASSERT_NE(push, nullptr);
  push->deliverToken("push-service", token);
  KestroAnalytics* analytics = KestroAnalytics::instance();
  ASSERT_NE(analytics, nullptr);
  analytics->SetPlayingGame("MgValmora", static_cast<float>(e->time().time()));
  GameLoadingScreen::instance()->doTransitionToMg("MgValmora");
  ASSERT_TRUE(reach("MgValmora"));
  run(3);
  analytics->SavePlayedTime();
  // Puts both values straight into an event's parameters, so they have to be dropped before the
  // event is stored.
  analytics->PushCustonEvent("open", {{"push_token", token}, {"device_id", "dev-1234"}});
  e->notifyAppQuit();
  analytics_test::recorded(*e, e.data().path());  // everything written

  const std::string files = everyFileOfTheDataFolder();
  // These two show that analytics did write its records. With an empty folder the searches for
  // absent text would pass without proving anything.
  EXPECT_NE(files.find("\"session\""), std::string::npos) << files;
  EXPECT_NE(files.find("\"minigame\""), std::string::npos) << files;
  EXPECT_EQ(files.find(token), std::string::npos) << files;
  EXPECT_EQ(files.find("dev-1234"), std::string::npos) << files;
  for (const char* name : {"device", "advertising", "token", "idfa", "gaid"}) {
    EXPECT_EQ(files.find(name), std::string::npos) << name << " in:\n" << files;
  }
  // The log must show that a token came in, but not its value.
  EXPECT_FALSE(e.logged().contains(token));
  EXPECT_TRUE(e.logged().contains("Received Registration Token: "));
}

}  // namespace
}  // namespace game
