/*
 * Plays the shipped princess phone scene through taps: typing on the keypad, a phone that rings by
 * itself after 8 s, answering, declining, calling out, hanging up, and the princess's reactions in
 * English and Spanish. Three screens (keypad, ringing, in call) are told apart by which objects
 * are active, and the progress of a call by the clip on the phone's one audio source: ring or dial
 * tone, then the click, then the reaction. Times come from stepping frames until a condition
 * holds, so they are compared to within about one frame. The ring timer already runs when a test
 * begins, so lingering on the keypad brings an incoming call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/app_config.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/platform/system_language.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "engine/runner/click_point.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/games/phonecall/game_controller_princess_call.h"
#include "game/model/multilanguage_manager.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::GameControllerPrincessCall;
using game::MultilanguageManager;

namespace {

// The length of one step. Most time checks allow 1.01 of it, so a result one whole frame off still
// passes in spite of rounding.
constexpr double kFrame = 1.0 / 60.0;
const std::filesystem::path kSource = KESTRO_SOURCE_DIR;

constexpr const char* kKeys = "Phone/PhonePanel/Keypad/";
constexpr const char* kCallButton = "Phone/PhonePanel/CallButton";
constexpr const char* kAccept = "Phone/CallingPanel/ButtonsCalling/Accept";
constexpr const char* kDecline = "Phone/CallingPanel/ButtonsCalling/Decline";
constexpr const char* kHangUp = "Phone/CallingPanel/ButtonsCall/HangUp";

std::string keyPath(char c) {
  // Star and hash are spelled out in the object names, while digits are appended as they are: '7'
  // leads to Key7.
  if (c == '*') return std::string(kKeys) + "KeyStar";
  if (c == '#') return std::string(kKeys) + "KeyHash";
  return std::string(kKeys) + "Key" + c;
}

/// The real scene on the real assets, played through taps on its own keys and buttons.
/// The screen is small: every frame is drawn, and the size changes nothing the game does.
class PrincessCall : public ::testing::Test {
 protected:
  PrincessCall() {
    e->screen().setSize(192, 108);
    // The scene started alone makes the language manager, which follows the device.
    e->config().set(kSystemLanguageKey, "en");
    std::ifstream in(kSource / "assets/scenes/MgPrincessCall.json");
    const Json scene = Json::parse(in);
    // The language is set before this load because the scene itself makes the manager that reads
    // it.
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(scene, "MgPrincessCall"));
    game = e->findObject("Phone")->getComponent<GameControllerPrincessCall>();
    e->step();  // first frame: the keypad is up and the ring timer runs
  }

  double now() { return e->time().time(); }
  // The small margin keeps a rounding error from costing a frame: a clock at 6.9999999 counts as
  // having reached 7.
  void runUntil(double t) {
    while (now() < t - 1e-6) e->step();
  }
  /// Steps until pred holds (at most `limit` seconds); returns the time it first held.
  double stepUntil(const std::function<bool()>& pred, double limit = 30) {
    // The condition is tested before the first step, so one that already holds returns the present
    // time. Running out of time is not reported here; the caller has to check the state or the
    // time it gets back.
    const double end = now() + limit;
    while (!pred() && now() < end) e->step();
    return now();
  }

  /// Presses on the object and lifts the finger in the next frame; the control acts in
  /// the frame of the press, which this returns the time of.
  double tap(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    // This records the failure but does not stop the test, so the lines below must still cope with
    // a null object.
    if (!o) ADD_FAILURE() << "no object " << path;
    std::string why;
    const auto at = o ? clickPointOf(*e, *o, why) : std::nullopt;
    if (!at) {
      ADD_FAILURE() << "cannot aim at " << path << ": " << why;
      return now();
    }
    e.inject().press(*at);
    e->step();
    // Read between press and release, so intervals start at the frame in which the control acted
    // and not at the end of the tap.
    const double pressed = now();
    e.inject().release(*at);
    e->step();
    return pressed;
  }
  // Each key takes two frames, so ten keys last 20 frames, a third of a second, and typing stays
  // far from the 8 s ring.
  void type(const std::string& keys) {
    for (char c : keys) tap(keyPath(c));
  }

  bool active(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    return o && o->activeInHierarchy();
  }
  bool onKeypad() { return active("Phone/PhonePanel") && !active("Phone/CallingPanel"); }
  bool ringing() { return active(kAccept) && active(kDecline) && !active(kHangUp); }
  // True while dialling as well as while the princess talks; the clip name tells the two apart.
  bool inCall() { return active(kHangUp) && !active(kAccept) && !active("Phone/PhonePanel"); }
  std::string shown() { return game->display->text; }
  std::string animation() { return game->characters->currentAnimation(); }
  std::string clipName() {
    const auto& clip = game->audioSource->clip;
    return clip.asset ? clip.asset->name() : "";
  }
  // One-shots sound on top of the source's own clip, so the greeting shows up here while
  // clipName() still says ring_tone.
  std::vector<std::string> oneShotNames() {
    std::vector<std::string> names;
    for (const AudioClip* clip : e->service<AudioMixer>()->oneShotClips(*game->audioSource)) {
      names.push_back(clip ? clip->name() : "");
    }
    return names;
  }
  // Taken from the loaded sound, so the expected times follow the file if its length changes.
  float dialToneSeconds() { return static_cast<float>(game->delaySound.asset->lengthSeconds()); }

  /// Places a call and waits until the princess answers.
  void callAndWaitForTheAnswer() {
    tap(kCallButton);
    stepUntil([&] { return inCall(); });
    // Finding the prefix at position 0 means the name starts with it. This suits English only,
    // since the Spanish clips start with "reaccion_"; the language test waits in another way.
    stepUntil([&] { return clipName().rfind("reaction_", 0) == 0; });
  }

  kestro_test::GameTestEngine e{kSource / "assets"};
  GameControllerPrincessCall* game = nullptr;
};

TEST_F(PrincessCall, TheSceneLoadsWithEveryReferenceAndNoError) {
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, ""));
  EXPECT_EQ(game->NumberButtons.size(), 12u);
  EXPECT_EQ(game->reactionWhenAnswer.size(), 5u);
  EXPECT_TRUE(onKeypad());
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(game->CanChangeScreen);
  // Looked up in the skeleton's data, so a missing animation is noticed here and not only when a
  // random reaction happens to need it.
  for (const char* name :
       {"idle", "waving", "laughting", "talking", "talking2", "listening", "wink"}) {
    EXPECT_NE(game->characters->state().data().findAnimation(name), nullptr) << name;
  }
}

TEST_F(PrincessCall, RingsEightSecondsAfterTheStartEvenWhileDigitsAreTyped) {
  for (char c : std::string("1234567")) {
    // One key is tapped at each second from 1 to 7. If a key restarted the timer, the ring would
    // come near 15 s.
    runUntil(static_cast<double>(c - '0'));
    tap(keyPath(c));
  }
  const double rang = stepUntil([&] { return ringing(); });
  // The timer starts in the fixture's first frame, at 1/60 s, so the ring is due at about 8.017 s.
  EXPECT_NEAR(rang, 8.0 + kFrame, kFrame * 1.01) << "the keypad does not restart the timer";
  EXPECT_EQ(animation(), "waving");
  EXPECT_EQ(clipName(), "ring_tone");
  EXPECT_TRUE(game->audioSource->loop);
  EXPECT_NE(game->transform().eulerAngles().z, 0.0f) << "the phone wobbles";
  EXPECT_EQ(shown(), "234567") << "ringing keeps the digits";
}

struct Typed {
  const char* keys;
  const char* shown;
};

class PrincessCallDisplay : public PrincessCall, public ::testing::WithParamInterface<Typed> {};

TEST_P(PrincessCallDisplay, ShowsTheLastSixCharactersTyped) {
  type(GetParam().keys);
  EXPECT_EQ(shown(), GetParam().shown);
  EXPECT_EQ(game->displayNumberGamePhone, GetParam().shown);
}

// Star and hash take up places as digits do: "12*#3456" has eight characters, so the first two
// drop out and "*#3456" stays.
INSTANTIATE_TEST_SUITE_P(Keys, PrincessCallDisplay,
                         ::testing::Values(Typed{"1234567", "234567"}, Typed{"*#", "*#"},
                                           Typed{"12*#3456", "*#3456"},
                                           Typed{"0987654321", "654321"}, Typed{"5", "5"}));

TEST_F(PrincessCall, AKeyPlaysTheTouchBurstOnItself) {
  tap(keyPath('9'));
  EXPECT_TRUE(game->particleTouch->isPlaying());
  // One burst serves the whole keypad and is moved to the key that was pressed, so the two
  // positions must be equal.
  const Vec3 key = e->findByPath(keyPath('9'))->transform().position();
  EXPECT_EQ(game->particleTouch->transform().position(), key);
}

TEST_F(PrincessCall, EveryKeySoundsItsOwnToneAtThePress) {
  std::set<std::string> tones;
  for (char c : std::string("0123456789*#")) {
    SceneObject* key = e->findByPath(keyPath(c));
    ASSERT_NE(key, nullptr) << c;
    auto* source = key->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << c;
    ASSERT_TRUE(source->clip) << c;
    // The pause makes sure that a tone playing after the tap was started by it. Twelve rounds of
    // 0.3 s and two frames take about 4 s, which ends before the phone rings at 8 s and hides the
    // keypad.
    e->runFor(0.3);  // the tone of the key before has ended
    EXPECT_FALSE(source->isPlaying()) << c;
    tap(keyPath(c));
    EXPECT_TRUE(source->isPlaying()) << c;
    tones.insert(source->clip.asset->name());
  }
  EXPECT_EQ(tones.size(), 12u) << "no two keys share a tone";
}

TEST_F(PrincessCall, DigitsStayThroughRingingAndTalkingAndAfterTheCallEndsByItself) {
  type("42");
  stepUntil([&] { return ringing(); });
  EXPECT_EQ(shown(), "42");
  tap(kAccept);
  stepUntil([&] { return clipName().rfind("reaction_", 0) == 0; });
  EXPECT_EQ(shown(), "42");
  // Measured from the frame the reaction starts, because the clip's length alone decides when the
  // call closes.
  const double ends = now() + game->audioSource->clip.asset->lengthSeconds();
  const double back = stepUntil([&] { return onKeypad(); });
  EXPECT_NEAR(back, ends, kFrame * 1.01) << "the call ends when the reaction clip ends";
  EXPECT_EQ(shown(), "42");
  EXPECT_FALSE(game->audioSource->isPlaying());
}

// One way of ending a call by a button; the two flags together choose how the test reaches the
// screen that shows it.
struct Ending {
  const char* name;
  bool answerFirst;  // outgoing: wait for the princess; ringing: accept first
  bool ringingCall;
  const char* button;
};

class PrincessCallEnding : public PrincessCall, public ::testing::WithParamInterface<Ending> {};

TEST_P(PrincessCallEnding, ClearsTheDisplayAndStartsANewRingTimer) {
  const Ending& c = GetParam();
  // The digits are there to be cleared: a call that ends by itself keeps them, but one ended by a
  // button does not.
  type("123");
  if (c.ringingCall) {
    stepUntil([&] { return ringing(); });
    if (c.answerFirst) {
      tap(kAccept);
      stepUntil([&] { return inCall(); });
    }
  } else if (c.answerFirst) {
    callAndWaitForTheAnswer();
  } else {
    tap(kCallButton);
    stepUntil([&] { return inCall(); });
  }
  // The press before this one opens the call screen after 0.3 s but locks the buttons for 0.4 s,
  // so a tap made as soon as the screen appears would be ignored.
  runUntil(now() + 0.5);  // past the press lock
  const double pressed = tap(c.button);
  EXPECT_EQ(shown(), "") << "cleared at the press";
  EXPECT_EQ(clipName(), "cancel");
  const double back = stepUntil([&] { return onKeypad(); });
  EXPECT_NEAR(back - pressed, 0.3, kFrame * 1.01) << "after the 0.3 s press animation";
  EXPECT_EQ(game->transform().eulerAngles().z, 0.0f);
  const double rang = stepUntil([&] { return ringing(); });
  // The new 8 s count from the return to the keypad, not from the press, so the ring comes about
  // 8.3 s after the button.
  EXPECT_NEAR(rang - back, 8.0, kFrame * 1.01);
  EXPECT_EQ(shown(), "");
}

// The names become parts of the test names, where spaces and punctuation are not allowed.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PrincessCallEnding,
    ::testing::Values(Ending{"DeclineARingingPhone", false, true, kDecline},
                      Ending{"HangUpAnAnsweredIncomingCall", true, true, kHangUp},
                      Ending{"HangUpWhileDialling", false, false, kHangUp},
                      Ending{"HangUpAnAnsweredOutgoingCall", true, false, kHangUp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrincessCall, CallButtonWithNothingTypedPlacesTheCall) {
  tap(kCallButton);
  stepUntil([&] { return inCall(); });
  EXPECT_EQ(clipName(), "dial_tone");
  EXPECT_EQ(animation(), "idle");
}

TEST_F(PrincessCall, ASecondTapWithinTheLockDoesNothingAndTheLockOpensAfterFourTenths) {
  stepUntil([&] { return ringing(); });
  const double pressed = tap(kAccept);
  EXPECT_FALSE(game->CanChangeScreen);
  // At 0.2 s the decline button can still be hit, but the lock holds until 0.4 s, so only the lock
  // can stop this tap.
  runUntil(pressed + 0.2);
  tap(kDecline);  // still shown: the screen changes at 0.3 s
  const double open = stepUntil([&] { return game->CanChangeScreen; });
  EXPECT_NEAR(open - pressed, 0.4, kFrame * 1.01);
  EXPECT_TRUE(inCall()) << "the decline was ignored";
  EXPECT_NE(clipName(), "cancel");
}

TEST_F(PrincessCall, AnOutgoingCallIsAnsweredTheLengthOfTheDialToneAfterTheCallScreenOpens) {
  tap(kCallButton);
  const double opened = stepUntil([&] { return inCall(); });
  EXPECT_EQ(clipName(), "dial_tone");
  // The call passes through three clips: the dial tone for its full length, the click of the
  // princess picking up, and 0.3 s later her reaction.
  const double answered = stepUntil([&] { return clipName() == "click"; });
  EXPECT_NEAR(answered - opened, dialToneSeconds(), kFrame * 1.01);
  const double talking = stepUntil([&] { return clipName().rfind("reaction_", 0) == 0; });
  EXPECT_NEAR(talking - answered, 0.3, kFrame * 1.01);
  EXPECT_NE(animation(), "idle");
}

TEST_F(PrincessCall, HangingUpWhileDiallingCancelsTheAnswerAndRestartsTheRingTimer) {
  tap(kCallButton);
  const double opened = stepUntil([&] { return inCall(); });
  runUntil(opened + 1.0);
  const double pressed = tap(kHangUp);
  const double back = stepUntil([&] { return onKeypad(); });
  EXPECT_NEAR(back - pressed, 0.3, kFrame * 1.01);
  // Goes one second past the moment the princess would have answered, so an answer left pending by
  // the hang-up would show.
  runUntil(opened + dialToneSeconds() + 1.0);
  EXPECT_TRUE(onKeypad()) << "no answer follows a hang-up";
  EXPECT_NE(clipName(), "click");
  const double rang = stepUntil([&] { return ringing(); });
  EXPECT_NEAR(rang - back, 8.0, kFrame * 1.01);
}

TEST_F(PrincessCall, NoIncomingCallInterruptsACallPlacedJustBeforeTheRing) {
  // The call is placed one second before the first ring is due, so the old timer would run out in
  // the middle of it.
  runUntil(7.0);
  callAndWaitForTheAnswer();
  bool rangDuringTheCall = false;
  const double back = stepUntil([&] {
    // Looked at on each frame of the call and remembered, so even a ring lasting one frame is
    // caught.
    rangDuringTheCall = rangDuringTheCall || active(kAccept) || animation() == "waving";
    return onKeypad();
  });
  // Shows that the call really lasted past the 8 s mark; a shorter one would prove nothing about
  // the ring.
  EXPECT_GT(back, 8.5);
  EXPECT_FALSE(rangDuringTheCall);
  const double rang = stepUntil([&] { return ringing(); });
  EXPECT_NEAR(rang - back, 8.0, kFrame * 1.01) << "the 8 s start again when the call ends";
}

TEST_F(PrincessCall, ARingingPhoneRingsUntilAnswered) {
  stepUntil([&] { return ringing(); });
  runUntil(now() + 30);
  EXPECT_TRUE(ringing());
  EXPECT_EQ(clipName(), "ring_tone");
}

TEST_F(PrincessCall, TheWinkSparklePlaysWithTheWinkReactionOnly) {
  int winks = 0;
  int others = 0;
  // The reactions are drawn at random, so calls repeat until one wink and two others have been
  // seen, with 14 as the bound.
  for (int call = 0; call < 14 && (winks == 0 || others < 2); ++call) {
    callAndWaitForTheAnswer();
    const bool wink = animation() == "wink";
    EXPECT_EQ(game->particleWink->isPlaying(), wink) << "reaction " << animation();
    (wink ? winks : others) += 1;
    stepUntil([&] { return onKeypad(); });
    // Half a second on the keypad is well short of the 8 s that would bring an incoming call
    // before the next one is placed.
    runUntil(now() + 0.5);
  }
  EXPECT_GT(winks, 0) << "the draws of this seed include a wink";
  EXPECT_GT(others, 0);
}

struct Voices {
  int language;
  const char* greeting;
  // The clip of each reaction, in the order of princessAnimations.
  std::vector<std::string> reactions;
};

// GoogleTest finds this through the namespace of Voices and prints the language number for a
// failed case instead of the raw bytes.
void PrintTo(const Voices& v, std::ostream* os) {
  *os << "language " << v.language;
}

class PrincessCallVoices : public PrincessCall, public ::testing::WithParamInterface<Voices> {};

TEST_P(PrincessCallVoices, ThePrincessSpeaksTheChosenLanguage) {
  const Voices& c = GetParam();
  ASSERT_NE(MultilanguageManager::instance.get(), nullptr) << "the scene made the manager";
  MultilanguageManager::instance->changeLanguage(c.language);
  std::set<std::string> heard;
  for (int call = 0; call < 12 && heard.size() < 3; ++call) {
    stepUntil([&] { return ringing(); });
    EXPECT_EQ(oneShotNames(), std::vector<std::string>{c.greeting});
    tap(kAccept);
    // Waits for whatever follows the click, because the start of the reaction's name differs
    // between the languages.
    stepUntil([&] { return inCall() && clipName() != "click"; });
    const auto& names = game->princessAnimations;
    // The place of the animation in the list picks the expected clip: "wink" is at 4, which gives
    // reaction_wink or reaccion_guino. A name not found gives the list's length, so with five
    // names the result is 5 and the check below fails.
    const auto r = static_cast<std::size_t>(std::find(names.begin(), names.end(), animation()) -
                                            names.begin());
    ASSERT_LT(r, c.reactions.size()) << animation();
    EXPECT_EQ(clipName(), c.reactions[r]) << "the voice of \"" << animation() << "\"";
    heard.insert(clipName());
    // The voices may differ in length between languages, so the end of the call is worked out from
    // the clip now playing.
    const double ends = now() + game->audioSource->clip.asset->lengthSeconds();
    const double back = stepUntil([&] { return onKeypad(); });
    EXPECT_NEAR(back, ends, kFrame * 1.01) << "the call lasts as long as this voice";
  }
  EXPECT_GE(heard.size(), 3u);
  EXPECT_FALSE(e.logged().contains(LogLevel::Warning, "Localized sound"));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PrincessCallVoices,
    ::testing::Values(Voices{MultilanguageManager::ENG,
                             "greeting",
                             {"reaction_laughing", "reaction_talking", "reaction_talking2",
                              "reaction_listening", "reaction_wink"}},
                      Voices{MultilanguageManager::SPA,
                             "saludo",
                             {"reaccion_risa", "reaccion_charla", "reaccion_charla2",
                              "reaccion_escucha", "reaccion_guino"}}),
    [](const auto& info) {
      return info.param.language == MultilanguageManager::ENG ? std::string("English")
                                                              : std::string("Spanish");
    });

}  // namespace
