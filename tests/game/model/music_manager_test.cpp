/*
 * Checks the music manager through the audio source beside it: fades, track choice, volume, the
 * stored on/off switch and survival across scene loads. Fades advance with engine frames of 1/60
 * second, so each test starts one, runs a counted number of frames and compares the source's
 * volume with the expected share. The manager is reached through a static instance, which a
 * restart of the engine replaces. The last fixture loads whole scenes, each with its own manager,
 * to show that the first one plays on and later copies vanish.
 */
#include "game/model/music_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings_store.h"
#include "tests/game/model/music_test_support.h"
#include "tests/support/game_test_engine.h"

using engine::AudioSource;
using engine::Json;
using engine::SceneObject;
using game::MusicManager;
using kestro_test::GameTestEngine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class MusicManagerTest : public ::testing::Test {
 protected:
  // "[Music]" with a looping source at volume 0.8 that plays when created, as the scenes
  // set it up, and the manager beside it.
  MusicManager& makeManager(bool playOnAwake = true, float volume = 0.8f) {
    SceneObject* o = t->createObject("[Music]");
    AudioSource* s = o->addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = music_test::clip("loop", 20);
    s->volume = volume;
    s->playOnAwake = playOnAwake;
    // Added last because the manager looks for its source as soon as it is added and takes its
    // music volume from it.
    return *o->addComponent<MusicManager>();
  }
  AudioSource& source() {
    // Goes through the instance, so it needs makeManager() first, and after a restart it finds the
    // new source.
    return engine::require(MusicManager::instance->getComponent<AudioSource>(), "music source");
  }
  void runFrames(int n) { t->runFrames(n); }

  GameTestEngine t;
};

TEST_F(MusicManagerTest, StartsPlayingItsSourceLoopedAndTakesItsVolume) {
  MusicManager& music = makeManager();
  EXPECT_EQ(MusicManager::instance.get(), &music);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_TRUE(source().loop);
  EXPECT_FLOAT_EQ(music.musicVolume(), 0.8f);
  EXPECT_TRUE(music.object().isPersistent());
  // No extra tracks are set, so the one counted is the source's own clip.
  EXPECT_EQ(music.totalTracks(), 1);
}

TEST_F(MusicManagerTest, PlayFadesInFromSilenceInProportionAndEndsAtTheMusicVolume) {
  MusicManager& music = makeManager(false);
  // One frame passes before the start time is read, so the fade is timed on a running engine.
  runFrames(1);
  const double start = t->time().time();
  music.Play(2);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().volume, 0.0f);
  runFrames(60);  // one second in
  // Half of the two seconds gives half of the volume: 0.8 * 1 / 2.
  EXPECT_NEAR(source().volume, 0.4f, 1e-4);
  runFrames(59);  // one frame short of two seconds
  EXPECT_NEAR(t->time().time() - start, 2 - kFrame, 1e-9);
  // After 119 frames the volume is 0.8 * 1.98333 / 2, about 0.7933, which shows that the fade does
  // not finish a frame early.
  EXPECT_NEAR(source().volume, 0.8f * (2 - kFrame) / 2, 1e-4);
  EXPECT_TRUE(music.isFading());
  runFrames(1);
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
  EXPECT_FALSE(music.isFading());
}

TEST_F(MusicManagerTest, StopThenPlayAtOnceIsHeardAtTheFullMusicVolume) {
  MusicManager& music = makeManager();
  runFrames(1);
  music.Stop(1);
  runFrames(30);
  EXPECT_NEAR(source().volume, 0.4f, 1e-4);
  EXPECT_TRUE(source().isPlaying());
  runFrames(30);
  EXPECT_FALSE(source().isPlaying());
  // The finished fade-out stops the source and then puts the music volume back. Without that, the
  // Play(0) below would start a silent track.
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
  music.Play(0);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
}

TEST_F(MusicManagerTest, PlayDuringAFadeOutFadesBackInInsteadOfBeingDropped) {
  MusicManager& music = makeManager();
  runFrames(1);
  music.Stop(1);
  runFrames(30);
  const float reached = source().volume;
  EXPECT_NEAR(reached, 0.4f, 1e-4);
  music.Play(1);
  EXPECT_FLOAT_EQ(source().volume, reached) << "no jump where the fade-out got to";
  runFrames(30);
  // The new fade covers the way from 0.4 to 0.8 in one second, so half of it ends at 0.6.
  EXPECT_NEAR(source().volume, 0.6f, 1e-4);
  runFrames(30);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
  runFrames(120);
  EXPECT_TRUE(source().isPlaying()) << "the ended fade-out must not stop it later";
}

TEST_F(MusicManagerTest, PlayAtOnceDuringAFadeOutRestoresTheVolumeAtOnce) {
  MusicManager& music = makeManager();
  runFrames(1);
  music.Stop(1);
  runFrames(30);
  music.Play(0);
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
  // The abandoned fade-out had 30 frames left; running 90 shows that it no longer reaches its
  // stop.
  runFrames(90);
  EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicManagerTest, ANewFadeEndsTheRunningOneAndTheLastCallWins) {
  MusicManager& music = makeManager(false);
  runFrames(1);
  music.Play(2);
  runFrames(60);
  const float reached = source().volume;
  // The fade-in has reached 0.4 here. The fade-out starts from that value and lasts 30 frames, so
  // the source still plays after 29 and stops on the next.
  music.Stop(0.5f);
  EXPECT_FLOAT_EQ(source().volume, reached);
  runFrames(29);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_LT(source().volume, reached);
  runFrames(1);
  EXPECT_FALSE(source().isPlaying());
  // What comes back is the music volume, not the 0.4 at which the fade-in was cut off.
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
  runFrames(120);
  EXPECT_FALSE(source().isPlaying()) << "the fade-in ended with the call that replaced it";
}

TEST_F(MusicManagerTest, StopAtOnceDuringAFadeInLeavesTheFullVolumeForTheNextStart) {
  MusicManager& music = makeManager(false);
  runFrames(1);
  music.Play(2);
  runFrames(30);
  music.Stop(0);
  EXPECT_FALSE(source().isPlaying());
  // The fade-in had only got to 0.2 after 30 of its 120 frames; an immediate stop must not leave
  // that behind.
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
}

TEST_F(MusicManagerTest, PlayWhilePlayingAndStopWhileStoppedChangeNothing) {
  MusicManager& music = makeManager();
  runFrames(30);
  const double into = source().time();
  music.Play(0);
  // A fade time makes no difference while the track plays: the call is ignored and no fade begins.
  // The same holds for Stop(0.5) on a stopped source below.
  music.Play(1);
  EXPECT_DOUBLE_EQ(source().time(), into) << "the track did not restart";
  EXPECT_FALSE(music.isFading());
  music.Stop(0);
  music.Stop(0.5f);
  EXPECT_FALSE(music.isFading());
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(MusicManagerTest, ANegativeDurationEndsTheFadeAtOnce) {
  MusicManager& music = makeManager(false);
  // No frame runs in this test, so a negative time has to take full effect inside the call, as
  // zero does.
  music.Play(-1);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
  music.Stop(-1);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_FLOAT_EQ(source().volume, 0.8f);
}

TEST_F(MusicManagerTest, PicksTracksByIndexWithTheDefaultTrackForAnyIndexPastThem) {
  MusicManager& music = makeManager(false);
  music.tracks = {music_test::clip("calm", 5), music_test::clip("happy", 5)};
  // The two listed tracks plus the default one, which takes the index just after them.
  EXPECT_EQ(music.totalTracks(), 3);
  struct Case {
    int index;
    const char* clip;
    bool logged;
  };
  // Indexes 0 and 1 pick from the list, and 2, 3 and 40 fall back to the default clip "loop". Only
  // the negative index is refused with an error; the row before it has already put "loop" in
  // place.
  const Case cases[] = {{0, "calm", false}, {1, "happy", false}, {2, "loop", false},
                        {-1, "loop", true}, {3, "loop", false},  {1, "happy", false},
                        {40, "loop", false}};
  for (const Case& c : cases) {
    t.logged().clear();
    // Stopping first makes the playing check meaningful; otherwise the source could still be
    // running from the previous row.
    music.Stop(0);
    music.playTrack(c.index, 0);
    EXPECT_EQ(source().clip->name(), c.clip) << c.index;
    EXPECT_EQ(source().isPlaying(), !c.logged) << c.index;
    EXPECT_EQ(t.logged().contains(engine::LogLevel::Error, "playTrack"), c.logged) << c.index;
  }
}

TEST_F(MusicManagerTest, SwitchingTracksWhilePlayingOnlyReplacesTheClip) {
  MusicManager& music = makeManager();
  music.tracks = {music_test::clip("calm", 5)};
  runFrames(10);
  const double into = source().time();
  music.playTrack(0, 0);
  EXPECT_EQ(source().clip->name(), "calm");
  // The position is kept: after ten frames "calm" goes on from where "loop" was, not from its
  // beginning.
  EXPECT_DOUBLE_EQ(source().time(), into);
}

TEST_F(MusicManagerTest, MuteAndVolumeReachTheSource) {
  MusicManager& music = makeManager();
  music.mute(true);
  EXPECT_TRUE(source().mute);
  music.setVolume(0.5f);
  EXPECT_FLOAT_EQ(source().volume, 0.5f);
  music.Stop(1);
  // One frame more than the fade needs. The volume put back is the 0.5 set above, not the 0.8 the
  // source started with.
  runFrames(61);
  EXPECT_FLOAT_EQ(source().volume, 0.5f);
}

TEST_F(MusicManagerTest, WithoutAnAudioSourceLogsAndDoesNothing) {
  SceneObject* o = t->createObject("[Music]");
  MusicManager* music = o->addComponent<MusicManager>();
  EXPECT_TRUE(t.logged().contains(engine::LogLevel::Error, "Require a AudioSource component"));
  music->Play(1);
  music->Stop(1);
  music->playTrack(0, 0);
  music->playDefaultTrack(0);
  music->setVolume(0.2f);
  music->mute(true);
  music->enabled(false);
  runFrames(5);
  EXPECT_FALSE(music->isEnabled());
  // One line for each of the seven calls above; the message logged on creation has a different
  // text.
  EXPECT_EQ(t.logged().count(engine::LogLevel::Error, "has no AudioSource"), 7);
  // Without a source, enabled(false) turns the manager off but stores nothing, so the saved choice
  // is untouched.
  EXPECT_FALSE(t->settings().has(MusicManager::kMusicSetting));
  EXPECT_EQ(MusicManager::instance.get(), music);
}

TEST_F(MusicManagerTest, TheMusicSwitchHoldsAcrossARestart) {
  MusicManager& music = makeManager();
  EXPECT_TRUE(music.isEnabled());
  music.enabled(false);
  EXPECT_FALSE(source().isPlaying());
  // The fallback of -1 tells a stored 0 apart from a setting that was never written.
  EXPECT_EQ(t->settings().getInt(MusicManager::kMusicSetting, -1), 0);

  t.restart();
  // The restart ends the objects behind `music`, so a new manager is made. Its source is set to
  // play on awake, yet the stored switch keeps it silent.
  MusicManager& again = makeManager();
  EXPECT_FALSE(again.isEnabled());
  runFrames(5);
  EXPECT_FALSE(source().isPlaying());
  again.enabled(true);
  EXPECT_EQ(t->settings().getInt(MusicManager::kMusicSetting, -1), 1);
  EXPECT_TRUE(source().isPlaying());

  t.restart();
  makeManager();
  EXPECT_TRUE(MusicManager::instance->isEnabled());
  EXPECT_TRUE(source().isPlaying());
}

TEST_F(MusicManagerTest, EnablingWhilePlayingDoesNotRestartTheTrack) {
  MusicManager& music = makeManager();
  runFrames(30);
  const double into = source().time();
  // The switch is already on, so the call must leave the position alone.
  music.enabled(true);
  EXPECT_DOUBLE_EQ(source().time(), into);
}

// Scenes that each hold a music manager, as the intro and the menu do.
class MusicAcrossScenes : public ::testing::Test {
 protected:
  // The file has to exist before a scene names it as a clip. Its 30 seconds far exceed the 3
  // seconds the test runs, so the position never wraps and can be compared directly.
  MusicAcrossScenes() { t.assets().write("Music/loop.wav", music_test::wav(30)); }
  static Json sceneWithMusic() {
    return Json::parse(R"({"objects": [
      {"name": "[Music]", "components": [
        {"type": "AudioSource", "clip": "Music/loop", "volume": 0.7, "playOnAwake": true},
        {"type": "MusicManager"}]},
      {"name": "Other"}]})");
  }
  static Json sceneWithout() { return Json::parse(R"({"objects": [{"name": "Game"}]})"); }
  engine::AudioMixer& mixer() { return engine::require(t->service<engine::AudioMixer>(), "mixer"); }

  GameTestEngine t;
};

TEST_F(MusicAcrossScenes, TheFirstManagerPlaysOnWithoutARestartAndCopiesAreNeverHeard) {
  ASSERT_TRUE(t->sceneManager().loadSceneFromJson(sceneWithMusic(), "Intro", 0));
  MusicManager* first = MusicManager::instance.get();
  ASSERT_NE(first, nullptr);
  // This pointer stays usable through the loads below because the first manager's object is
  // persistent.
  AudioSource* sound = first->getComponent<AudioSource>();
  t->runFrames(60);
  const char* scenes[] = {"MainMenu", "MgValmora", "MainMenu", "Intro"};
  for (const char* name : scenes) {
    const double before = sound->time();
    // The scene without music shows that the track does not depend on the new scene bringing a
    // manager.
    const bool withMusic = std::string(name) != "MgValmora";
    ASSERT_TRUE(
        t->sceneManager().loadSceneFromJson(withMusic ? sceneWithMusic() : sceneWithout(), name));
    // The copy in the new scene has removed itself before a single sample of it played.
    EXPECT_EQ(mixer().voiceCount(), 1u) << name;
    t->runFrames(1);
    EXPECT_EQ(mixer().voiceCount(), 1u) << name;
    // Together with the single frame above this makes 30 frames, the half second added to
    // `before`.
    t->runFrames(29);
    EXPECT_EQ(MusicManager::instance.get(), first) << name;
    EXPECT_TRUE(sound->isPlaying()) << name;
    EXPECT_NEAR(sound->time(), before + 0.5, 1e-6) << name << ": the track went on";
    // The surviving persistent object is not expected among the active scene's roots, so a
    // "[Music]" found here would be a copy.
    for (const auto& root : t->activeScene().roots()) {
      EXPECT_NE(root->name(), "[Music]") << name << ": the copy removed itself";
    }
  }
}

}  // namespace
