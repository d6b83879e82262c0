/*
 * Checks the button that turns music on and off: its label, its effect on a playing MusicManager
 * and the setting it leaves for the next run. Each test builds the music and the switch by hand,
 * presses toggle() and reads the label's text. Restarts drop both objects, so what carries over is
 * the stored choice.
 */
#include "game/model/music_switch.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/settings_store.h"
#include "game/model/music_manager.h"
#include "tests/game/model/music_test_support.h"
#include "tests/support/game_test_engine.h"

using engine::AudioSource;
using engine::SceneObject;
using engine::UiLabel;
using game::MusicManager;
using game::MusicSwitch;
using kestro_test::GameTestEngine;

namespace {

class MusicSwitchTest : public ::testing::Test {
 protected:
  AudioSource& startMusic() {
    SceneObject* o = t->createObject("[Music]");
    AudioSource* s = o->addComponent<AudioSource>();
    s->clip = music_test::clip("loop", 20);
    o->addComponent<MusicManager>();
    return *s;
  }
  /// withKeys: the switch names text keys, but its label has no MultilanguageText.
  MusicSwitch& makeSwitch(bool withKeys = false) {
    SceneObject* o = t->createObject("MusicButton");
    UiLabel* label = o->addComponent<UiLabel>();
    SceneObject* holder = t->createObject("Switch");
    // The holder stays inactive until the label and keys are set, so the switch first becomes
    // active with its fields filled in. The tests read the label right after this returns, without
    // running a frame.
    holder->setActive(false);
    MusicSwitch* s = holder->addComponent<MusicSwitch>();
    s->label = label;
    if (withKeys) {
      s->onKey = "music_on";
      s->offKey = "music_off";
    }
    holder->setActive(true);
    return *s;
  }
  std::string shown(MusicSwitch& s) { return s.label->text; }

  GameTestEngine t;
};

TEST_F(MusicSwitchTest, TurnsTheMusicOffAndOnAndTheChoiceHoldsAcrossARestart) {
  AudioSource& music = startMusic();
  t->runFrames(2);
  MusicSwitch& button = makeSwitch();
  EXPECT_EQ(shown(button), "Music: on");
  button.toggle();
  EXPECT_EQ(shown(button), "Music: off");
  EXPECT_FALSE(music.isPlaying());
  // The -1 fallback tells a stored 0 apart from a setting that was not written.
  EXPECT_EQ(t->settings().getInt(MusicManager::kMusicSetting, -1), 0);

  t.restart();
  AudioSource& again = startMusic();
  t->runFrames(2);
  EXPECT_FALSE(again.isPlaying());
  // This switch is new and has not been pressed, so its "off" text can only come from the choice
  // kept across the restart.
  MusicSwitch& next = makeSwitch();
  EXPECT_EQ(shown(next), "Music: off");
  next.toggle();
  EXPECT_EQ(shown(next), "Music: on");
  EXPECT_TRUE(again.isPlaying());

  t.restart();
  AudioSource& third = startMusic();
  t->runFrames(2);
  EXPECT_TRUE(third.isPlaying());
}

TEST_F(MusicSwitchTest, WithoutAMusicManagerStoresTheChoiceForTheNextStart) {
  MusicSwitch& button = makeSwitch();
  EXPECT_EQ(shown(button), "Music: on");
  // With no manager to pass the choice to, the switch still changes its label, logs a warning and
  // stores the choice, which keeps the music started after the restart silent.
  button.toggle();
  EXPECT_EQ(shown(button), "Music: off");
  EXPECT_TRUE(t.logged().contains(engine::LogLevel::Warning, "no MusicManager"));
  t.restart();
  AudioSource& music = startMusic();
  t->runFrames(2);
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(MusicSwitchTest, TextKeysWithoutALocalizedLabelShowTheWrittenTextsAndSaySo) {
  startMusic();
  t->runFrames(2);
  MusicSwitch& button = makeSwitch(true);
  // The label falls back to the built-in text and does not show the raw key "music_on".
  EXPECT_EQ(shown(button), "Music: on");
  EXPECT_TRUE(t.logged().contains(engine::LogLevel::Warning, "no MultilanguageText"));
  button.toggle();
  EXPECT_EQ(shown(button), "Music: off");
}

}  // namespace
