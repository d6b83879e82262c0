/*
 * Drives the grown-ups' panel of the shipped app by taps and checks the music button, the language
 * marks and the layout of the gate's keys. startApp() has to come first in each test, as it loads
 * the menu; then openPanel() answers the gate's question, or the test taps the menu's button and
 * stops at the gate. Results are read from the labels, the music source and the stored settings.
 * The tests on language run once from English and once from Spanish.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/app_config.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings_store.h"
#include "engine/platform/system_language.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/model/language_mark.h"
#include "game/model/music_manager.h"
#include "game/model/parental_control.h"
#include "tests/game/app/shipped_app.h"

namespace game {
namespace {

constexpr const char* kCanvas = "MainModel/GrownUpsCanvas";
// These strings build on one another, so their order counts: globals in one file are initialised
// from top to bottom.
const std::string kGate = std::string(kCanvas) + "/Gate";
const std::string kCard = std::string(kCanvas) + "/GrownUpsPanel/Card";
const std::string kMusicButton = kCard + "/MusicButton";

/// The shipped app's grown-ups' panel, opened from the menu through the parental gate and
/// used by taps, as a parent would.
class GrownUpsPanel : public testing::Test {
 protected:
  void startApp(const char* deviceLanguage) {
    // Set before the first scene loads, so the app comes up in this language.
    e->config().set(engine::kSystemLanguageKey, deviceLanguage);
    ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
    ASSERT_TRUE(e.reach("MainMenu"));
  }
  // Frames are counted at 60 a second, so run(1) is 60 steps.
  void run(double seconds) { e->runFrames(static_cast<int>(seconds * 60)); }
  void openPanel() {
    e.tap("Canvas/GrownUpsButton");
    run(1);  // the gate slides in
    engine::SceneObject* gate = e->findByPath(kGate);
    ASSERT_NE(gate, nullptr);
    auto* control = gate->getComponent<ParentalControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isOpen());
    // The question is read from the control, so the helper works whatever was drawn. Its values
    // start at 0 and the keys' names at 1: a 4 is answered with Key5.
    for (int value : control->question()) {
      e.tap(kGate + "/Card/Keypad/Key" + std::to_string(value + 1));
    }
    run(1);  // the panel slides in
    ASSERT_TRUE(e->findByPath(kMusicButton)->activeInHierarchy());
  }
  std::string musicText() {
    return e->findByPath(kMusicButton + "/Label")->getComponent<engine::UiLabel>()->text;
  }
  bool musicPlays() {
    // Both the manager and its source may be missing; either way the answer is that no music
    // plays.
    const MusicManager* music = MusicManager::instance.get();
    const auto* source = music ? music->getComponent<engine::AudioSource>() : nullptr;
    return source && source->isPlaying();
  }

  kestro_test::ShippedApp e;
};

TEST_F(GrownUpsPanel, TheMusicButtonTurnsTheMusicOffAndOnAndTheChoiceSurvivesARestart) {
  startApp("en");
  openPanel();
  EXPECT_TRUE(musicPlays());
  EXPECT_EQ(musicText(), "Music: on");
  e.tap(kMusicButton);
  EXPECT_FALSE(musicPlays());
  EXPECT_EQ(musicText(), "Music: off");
  // The default of -1 tells a stored 0, music off, from a setting that was never written.
  EXPECT_EQ(e->settings().getInt(MusicManager::kMusicSetting, -1), 0);

  e.restart();
  // Needed again after the restart to set the language and load the first scene. The music is
  // checked before the panel opens, so its silence comes from the stored choice.
  startApp("en");
  EXPECT_FALSE(musicPlays()) << "the next run starts silent";
  openPanel();
  EXPECT_EQ(musicText(), "Music: off");
  e.tap(kMusicButton);
  EXPECT_TRUE(musicPlays());
  EXPECT_EQ(musicText(), "Music: on");
  EXPECT_FALSE(e.logged().contains(engine::LogLevel::Error, ""));
}

TEST_F(GrownUpsPanel, TheGateKeysSitInsideTheCardWithEvenMarginsAboveAndBelow) {
  startApp("en");
  e.tap("Canvas/GrownUpsButton");
  run(1);
  const auto rectOf = [&](const std::string& path) {
    return e->findByPath(path)->getComponent<engine::RectTransform>()->worldRect();
  };
  const engine::Rect card = rectOf(kGate + "/Card");
  const engine::Rect title = rectOf(kGate + "/Card/Title");
  // The starting values are at the opposite edges, the bottom at the card's top and the top at its
  // bottom, so any key inside the card replaces them in the min and max below.
  float keysBottom = card.yMax();
  float keysTop = card.y;
  for (int k = 1; k <= 9; ++k) {
    const engine::Rect key = rectOf(kGate + "/Card/Keypad/Key" + std::to_string(k));
    EXPECT_GE(key.x, card.x) << k;
    EXPECT_LE(key.xMax(), card.xMax()) << k;
    keysBottom = std::min(keysBottom, key.y);
    keysTop = std::max(keysTop, key.yMax());
  }
  // Y grows upwards, so y is a rectangle's lower edge. With a card from 0 to 600, a title that
  // ends at 570 and a lowest key at 30, both margins are 30.
  const float below = keysBottom - card.y;
  const float above = card.yMax() - title.yMax();
  EXPECT_GT(below, 0) << "the bottom row is inside the card";
  EXPECT_NEAR(below, above, 1.0f) << "the same margin at the top and the bottom";
  const engine::Rect words = rectOf(kGate + "/Card/Word0");
  // The gap is measured from the lower edge of the words to the top row of keys and scales with
  // the margin: a margin of 30 allows just under 75.
  EXPECT_LT(words.y - keysTop, 2.5f * below) << "no empty band between the words and the keys";
}

struct Languages {
  const char* device;
  const char* on;
  const char* off;
  // The button of the language that is not in use at the start; offInTheOther is the music label
  // expected after tapping it.
  const char* otherButton;
  const char* offInTheOther;
};

class GrownUpsPanelLanguages : public GrownUpsPanel,
                               public testing::WithParamInterface<Languages> {};

TEST_P(GrownUpsPanelLanguages, TheMusicButtonSaysItsStateInTheChosenLanguage) {
  const Languages& c = GetParam();
  startApp(c.device);
  openPanel();
  EXPECT_EQ(musicText(), c.on);
  e.tap(kMusicButton);
  EXPECT_EQ(musicText(), c.off);
  // The music is off by now, so the label has to change its language and keep its state at the
  // same time.
  e.tap(kCard + "/" + c.otherButton);
  EXPECT_EQ(musicText(), c.offInTheOther) << "the button follows the language change";
  EXPECT_FALSE(musicPlays()) << "changing the language leaves the music as it was";
}

TEST_P(GrownUpsPanelLanguages, TheChosenLanguageIsMarkedAndTheMarkMovesWithTheChoice) {
  const Languages& c = GetParam();
  startApp(c.device);
  openPanel();
  // The button of the starting language, found as the opposite of the other one: for "en" the
  // other is "Spanish", so this is "English".
  const std::string chosen = std::string(c.otherButton) == "Spanish" ? "English" : "Spanish";
  const auto mark = [&](const std::string& button) {
    return e->findByPath(kCard + "/" + button)->getComponent<LanguageMark>();
  };
  const auto checkShown = [&](const std::string& button) {
    return e->findByPath(kCard + "/" + button + "/Check")->activeInHierarchy();
  };
  // marked() is the component's own state and Check is what shows on the screen; the two have to
  // agree.
  EXPECT_TRUE(mark(chosen)->marked());
  EXPECT_TRUE(checkShown(chosen));
  EXPECT_FALSE(mark(c.otherButton)->marked());
  EXPECT_FALSE(checkShown(c.otherButton));
  e.tap(kCard + "/" + c.otherButton);
  EXPECT_TRUE(mark(c.otherButton)->marked());
  EXPECT_TRUE(checkShown(c.otherButton));
  EXPECT_FALSE(checkShown(chosen));
  const auto colour = [&](const std::string& button) {
    return e->findByPath(kCard + "/" + button)->getComponent<engine::UiImage>()->color();
  };
  // Only the red part is compared: a difference there is enough to show that the two colours are
  // not the same.
  EXPECT_NE(colour(chosen).r, colour(c.otherButton).r) << "the two look different";
}

// The device codes double as test name suffixes, which have to be unique and made of plain
// characters.
INSTANTIATE_TEST_SUITE_P(
    EnglishAndSpanish, GrownUpsPanelLanguages,
    testing::Values(Languages{"en", "Music: on", "Music: off", "Spanish", "Música: no"},
                    Languages{"es", "Música: sí", "Música: no", "English", "Music: off"}),
    [](const auto& info) { return std::string(info.param.device); });

}  // namespace
}  // namespace game
