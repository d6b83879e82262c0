/*
 * Runs a toy phone as a loop of screens: keypad, ringing or outgoing call, talk, and keypad again.
 * A ring timer leads to PhoneCalling, and the call button to an outgoing call that
 * PhoneAnswerDelay answers; both can go on to PhoneAnswer, which plays a random reaction and
 * schedules EndCall for its end. EndCall restores the keypad and starts the timer anew.
 * CanChangeScreen is the lock shared by the call buttons: a press closes it, and
 * ActiveChangeScreen opens it shortly after the press animation. Sounds other than the greeting
 * share one source's clip, so a new one replaces the last.
 */
#include "game/games/phonecall/game_controller_princess_call.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/random.h"
#include "engine/core/std_compat.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/skeleton/skeletal_animation.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "game/animation/animate_scene_object.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"

namespace game {

namespace {

constexpr std::size_t kMaxDisplayLength = 6;
constexpr float kRingDelaySeconds = 8.0f;
constexpr float kPressHalfSeconds = 0.15f;
// Counted from the end of the press animation, so the screen lock stays shut for about 0.4 s after
// a tap.
constexpr float kUnlockDelaySeconds = 0.1f;
// Index of "wink" in princessAnimations; the two have to change together.
constexpr std::size_t kWinkReaction = 4;
constexpr int kGreetingVoice = 0;
// Reactions follow the greeting in the voice group: reaction 2 is position 3.
constexpr int kFirstReactionVoice = 1;

void setActive(const engine::Handle<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* p = o.get()) p->setActive(active);
}

// A missing clip counts as 0 seconds, so waits built on it add no delay.
float lengthOf(const engine::AssetRef<engine::AudioClip>& clip) {
  return clip.asset ? static_cast<float>(clip.asset->lengthSeconds()) : 0.0f;
}

}  // namespace

engine::TweenEngine& GameControllerPrincessCall::tweens() const {
  return engine::ensureTweens(engine());
}

void GameControllerPrincessCall::onCreate() {
  audioSource = getComponent<engine::AudioSource>();
  TouchHandlerExtended::Init(engine());
}

// Gathers everything the scene lacks into one log line and carries on; the methods below test
// their handles before use.
void GameControllerPrincessCall::onStart() {
  std::string missing;
  auto need = [&missing](bool present, const char* field) {
    if (!present) missing += missing.empty() ? field : std::string(", ") + field;
  };
  need(display.get() != nullptr, "display");
  need(phonePanel.get() != nullptr, "phonePanel");
  need(callingPanel.get() != nullptr, "callingPanel");
  need(characters.get() != nullptr, "characters");
  need(audioSource.get() != nullptr, "an AudioSource on its own object");
  need(NumberButtons.size() == 12, "12 NumberButtons");
  need(reactionWhenAnswer.size() >= princessAnimations.size(), "5 reactionWhenAnswer clips");
  need(!backgroundColors.empty(), "a backgroundColors entry");
  if (!missing.empty()) {
    engine().log().error("GameControllerPrincessCall on \"" + object().path() + "\" lacks " +
                         missing + "; set them in the scene file");
  }

  if (!voiceGroup.empty()) {
    // The app made both on its first frame; a phone scene started alone makes them here, so
    // that the princess speaks the device's language there too.
    MultilanguageManager::Init(engine());
    MultilanguageSounds::Init(engine());
  }

  CanChangeScreen = true;
  showScreens(true, false, false, false);
  setUpBackgroundDrift();
  for (const auto& anim : animObjs) {
    if (AnimateSceneObject* a = anim.get()) a->Play();
  }
  displayNumberGamePhone.clear();
  setDisplay(displayNumberGamePhone);
  startRingTimer();
}

void GameControllerPrincessCall::showScreens(bool phone, bool calling, bool call, bool ringing) {
  setActive(phonePanel, phone);
  setActive(callingPanel, calling);
  setActive(buttonsCall, call);
  setActive(buttonsCalling, ringing);
}

void GameControllerPrincessCall::setDisplay(const std::string& text) {
  if (engine::TextLabel* label = display.get()) label->setText(text);
}

void GameControllerPrincessCall::startRingTimer() {
  // One ring timer at a time: two would make the phone ring twice in a row.
  stopRoutines(kWaitForPhoneCalling);
  startRoutine(kWaitForPhoneCalling, WaitForPhoneCalling());
}

engine::Routine GameControllerPrincessCall::WaitForPhoneCalling() {
  co_await engine::waitSeconds(kRingDelaySeconds);
  PhoneCalling();
}

// Answers an outgoing call once delaySound has run its length; EndCall stops this routine when the
// child hangs up first.
engine::Routine GameControllerPrincessCall::PhoneAnswerDelay() {
  co_await engine::waitSeconds(lengthOf(delaySound));
  PhoneAnswer();
}

// Moves the background pieces towards one target. The first piece makes a single 15 s trip and is
// hidden; the others repeat a 30 s trip from where the scene placed them.
void GameControllerPrincessCall::setUpBackgroundDrift() {
  if (!BackgroundTarget || AnimatedBackrgound.empty()) return;
  engine::TweenEngine& tw = tweens();
  const engine::Vec3 target = BackgroundTarget->transform().position();
  for (std::size_t k = 0; k < AnimatedBackrgound.size(); ++k) {
    engine::SceneObject* piece = AnimatedBackrgound[k].get();
    if (!piece) continue;
    if (k == 0) {
      engine::Handle<engine::SceneObject> first = piece;
      tw.moveTo(piece->transform(), target, 15.0f)
          .setEase(engine::Ease::Linear)
          .onComplete([first] {
            if (engine::SceneObject* p = first.get()) p->setActive(false);
          });
    } else {
      engine::Tween t = tw.moveTo(piece->transform(), target, 30.0f)
                            .setEase(engine::Ease::Linear)
                            .setLoops(-1, engine::LoopType::Restart);
      // Piece 1 leaves at once, piece 2 after 15 s and piece 3 after 30 s; two repeating pieces
      // are thus half a trip apart.
      const float startDelay = 15.0f * static_cast<float>(k - 1);
      if (startDelay > 0) t.setDelay(startDelay);
    }
  }
}

void GameControllerPrincessCall::startRingWobble() {
  // Starting at one end of the swing lets the ping-pong run evenly between -1 and 1.
  transform().setEulerAngles({0, 0, -1});
  tweens()
      .rotateLocalTo(transform(), {0, 0, 1}, 0.2f)
      .setEase(engine::Ease::InOutSine)
      .setLoops(-1, engine::LoopType::PingPong);
}

void GameControllerPrincessCall::stopRingWobble() {
  // Killed first, or the tween would write over the angle reset here.
  tweens().kill(transform());
  transform().setEulerAngles({0, 0, 0});
}

// Only the background colour depends on i; an i outside backgroundColors leaves the colour as it
// was.
void GameControllerPrincessCall::selectCharacter(int i) {
  if (engine::SkeletalAnimation* c = characters.get()) c->object().setActive(true);
  engine::SpriteRenderer* background = spriteRendererCallBackground.get();
  if (background && i >= 0 && static_cast<std::size_t>(i) < backgroundColors.size()) {
    background->setColor(backgroundColors[static_cast<std::size_t>(i)]);
  }
}

void GameControllerPrincessCall::setCharacterAnimation(const std::string& name) {
  if (engine::SkeletalAnimation* c = characters.get()) c->state().setAnimation(0, name, true);
}

// Replaces whatever the shared source is playing, which is how a button click cuts off the looping
// ring. loop is set on both paths because the ring leaves it true.
void GameControllerPrincessCall::playAudioClip(const engine::AssetRef<engine::AudioClip>& clip,
                                               bool loop) {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  if (loop) {
    source->clip = clip;
    source->loop = true;
  } else {
    source->loop = false;
    source->clip = clip;
  }
  source->play();
}

// Falls back to sceneClip at each step: no group, no sound table, or no clip at that position.
// Only the last case warns here.
engine::AssetRef<engine::AudioClip> GameControllerPrincessCall::voice(
    int position, const engine::AssetRef<engine::AudioClip>& sceneClip) {
  if (voiceGroup.empty()) return sceneClip;
  const MultilanguageSounds* sounds = MultilanguageSounds::instance(engine());
  if (!sounds) return sceneClip;  // the table's absence was logged when it failed to load
  engine::AssetRef<engine::AudioClip> clip = sounds->getSoundOrEnglish(voiceGroup, position);
  if (clip) return clip;
  engine().log().warning("GameControllerPrincessCall: voice " + std::to_string(position) +
                         " of the localized sounds group \"" + voiceGroup +
                         "\" has no clip; the scene's clip plays");
  return sceneClip;
}

// Callers close the screen lock first and schedule the unlock inside their action, so the action
// has to run for the buttons to work again.
void GameControllerPrincessCall::pressAnimation(engine::SceneObject* button,
                                                std::function<void()> action) {
  if (!button) {
    // Without the button the lock would never open again; act at once instead.
    engine().log().error("GameControllerPrincessCall on \"" + object().path() +
                         "\": a call button reference is empty; set buttonStarCall, "
                         "buttonAcceptIncoming, buttonCancelIncoming and buttonCancelCall");
    action();
    return;
  }
  engine::TweenEngine& tw = tweens();
  // The action captures the controller, so whileAlive ties it to the controller's life in case
  // that ends during the 0.3 s.
  tw.sequence()
      .append(tw.scaleTo(button->transform(), {0.9f, 0.9f, 0.9f}, kPressHalfSeconds))
      .append(tw.scaleTo(button->transform(), {1, 1, 1}, kPressHalfSeconds))
      .onComplete(engine::whileAlive(*this, std::move(action)));
}

void GameControllerPrincessCall::pressNumberGamePhone(std::string number) {
  displayNumberGamePhone += number;
  // Drops the oldest characters: "123456" followed by "7" shows "234567".
  if (displayNumberGamePhone.size() > kMaxDisplayLength) {
    displayNumberGamePhone.erase(0, displayNumberGamePhone.size() - kMaxDisplayLength);
  }
  setDisplay(displayNumberGamePhone);

  std::size_t key = 0;
  // NumberButtons is ordered 0 to 9, then * and #, so a digit is its own index.
  if (number == "*") {
    key = 10;
  } else if (number == "#") {
    key = 11;
  } else {
    int digit = -1;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = engine::fromChars(number.data(), end, digit);
    // The whole text has to be a non-negative number: an empty one fails to parse, "1a" leaves ptr
    // before the end, and "-1" gives a negative digit.
    if (ec != std::errc() || ptr != end || digit < 0) {
      engine().log().error("GameControllerPrincessCall.pressNumberGamePhone(\"" + number +
                           "\"): a key passes \"0\" to \"9\", \"*\" or \"#\"");
      return;
    }
    key = static_cast<std::size_t>(digit);
  }
  if (key >= NumberButtons.size() || !NumberButtons[key] || !particleTouch) return;
  particleTouch->transform().setPosition(NumberButtons[key]->transform().position());
  particleTouch->play();
}

// Takes no part in the screen lock: the ring timer calls it, and PhoneCall stops that timer as
// soon as a call is placed.
void GameControllerPrincessCall::PhoneCalling() {
  setActive(phonePanel, false);
  setActive(callingPanel, true);
  selectCharacter(index);
  setCharacterAnimation("waving");
  setActive(buttonsCall, false);
  setActive(buttonsCalling, true);
  if (engine::AudioSource* source = audioSource.get()) {
    // A one-shot, since the source's own clip is needed for the looping ring set right after.
    source->playOneShot(voice(kGreetingVoice, clipSalude));
  }
  playAudioClip(ringingSound, true);
  startRingWobble();
}

void GameControllerPrincessCall::PhoneCall() {
  if (!CanChangeScreen) return;
  CanChangeScreen = false;
  // The call is placed from the press on: a ring in its 0.3 s would be cut off at once.
  stopRoutines(kWaitForPhoneCalling);
  playAudioClip(clipPushButton, false);
  pressAnimation(buttonStarCall.get(), [this] {
    invoke(kActiveChangeScreen, kUnlockDelaySeconds);
    if (buttonStarCall) buttonStarCall->transform().setLocalScale({1, 1, 1});
    showScreens(false, true, true, false);
    selectCharacter(index);
    playAudioClip(delaySound, false);
    setCharacterAnimation("idle");
    stopRoutines(kWaitForPhoneCalling);
    startRoutine(kPhoneAnswerDelay, PhoneAnswerDelay());
  });
}

// An outgoing call's answer is dropped here when a hang-up press has just closed the lock; the
// hang-up's EndCall then ends the call.
void GameControllerPrincessCall::PhoneAnswer() {
  if (!CanChangeScreen) return;
  CanChangeScreen = false;
  playAudioClip(clipPushButton, false);
  pressAnimation(buttonAcceptIncoming.get(), [this] {
    invoke(kActiveChangeScreen, kUnlockDelaySeconds);
    const int count = static_cast<int>(princessAnimations.size());
    // One number picks voice, clip and animation alike: r = 2 takes voice position 3,
    // reactionWhenAnswer[2] and "talking2".
    const auto r = static_cast<std::size_t>(engine().random().range(0, count));
    showScreens(false, true, true, false);
    selectCharacter(index);
    playAudioClip(voice(kFirstReactionVoice + static_cast<int>(r),
                        r < reactionWhenAnswer.size() ? reactionWhenAnswer[r]
                                                      : engine::AssetRef<engine::AudioClip>{}),
                  false);
    // Read back from the source because voice may have chosen the localized clip; the call lasts
    // as long as the clip set there, or 0 s without a source.
    const engine::AudioSource* source = audioSource.get();
    invoke(kEndCall, source ? lengthOf(source->clip) : 0.0f);
    setCharacterAnimation(princessAnimations[r]);
    if (r == kWinkReaction && particleWink) particleWink->play();
    stopRoutines(kWaitForPhoneCalling);
    stopRingWobble();
  });
}

void GameControllerPrincessCall::PhoneCallend(bool Answerd) {
  if (!CanChangeScreen) return;
  CanChangeScreen = false;
  playAudioClip(clipCancel, false);
  displayNumberGamePhone.clear();
  setDisplay(displayNumberGamePhone);
  // Answerd only chooses which button is animated; both ways go on to EndCall.
  pressAnimation(Answerd ? buttonCancelIncoming.get() : buttonCancelCall.get(), [this] {
    invoke(kActiveChangeScreen, kUnlockDelaySeconds);
    EndCall();
  });
}

void GameControllerPrincessCall::EndCall() {
  stopRingWobble();
  showScreens(true, false, false, false);
  if (engine::AudioSource* source = audioSource.get()) source->stop();
  // Without this the princess would still answer a call hung up while delaySound plays.
  stopRoutines(kPhoneAnswerDelay);
  startRingTimer();
  // A hang-up 2 s into a 5 s reaction leaves EndCall scheduled; 3 s later it would cut into
  // whatever came next.
  cancelInvoke(kEndCall);
}

void GameControllerPrincessCall::ActiveChangeScreen() {
  CanChangeScreen = true;
}

// Scenes refer to these texts, so renaming one breaks them. kEndCall and kActiveChangeScreen have
// to stay registered as operations, because invoke is given only their names. Scene values for
// displayNumberGamePhone and CanChangeScreen do not last, since onStart sets both.
void GameControllerPrincessCall::registerType(engine::TypeRegistry& types) {
  using T = GameControllerPrincessCall;
  types.add<T>("GameControllerPrincessCall")
      .field("display", &T::display)
      .field("phonePanel", &T::phonePanel)
      .field("callingPanel", &T::callingPanel)
      .field("spriteRendererCallBackground", &T::spriteRendererCallBackground)
      .field("characters", &T::characters)
      .field("backgroundColors", &T::backgroundColors)
      .field("buttonsCall", &T::buttonsCall)
      .field("buttonsCalling", &T::buttonsCalling)
      .field("buttonCancelCall", &T::buttonCancelCall)
      .field("buttonStarCall", &T::buttonStarCall)
      .field("buttonCancelIncoming", &T::buttonCancelIncoming)
      .field("buttonAcceptIncoming", &T::buttonAcceptIncoming)
      .field("NumberButtons", &T::NumberButtons)
      .field("reactionWhenAnswer", &T::reactionWhenAnswer)
      .field("delaySound", &T::delaySound)
      .field("clipSalude", &T::clipSalude)
      .field("ringingSound", &T::ringingSound)
      .field("clipPushButton", &T::clipPushButton)
      .field("clipCancel", &T::clipCancel)
      .field("particleTouch", &T::particleTouch)
      .field("particleWink", &T::particleWink)
      .field("animObjs", &T::animObjs)
      .field("AnimatedBackrgound", &T::AnimatedBackrgound)
      .field("BackgroundTarget", &T::BackgroundTarget)
      .field("displayNumberGamePhone", &T::displayNumberGamePhone)
      .field("index", &T::index)
      .field("CanChangeScreen", &T::CanChangeScreen)
      .field("voiceGroup", &T::voiceGroup)
      .operation("pressNumberGamePhone", &T::pressNumberGamePhone)
      .operation("PhoneCall", &T::PhoneCall)
      .operation("PhoneAnswer", &T::PhoneAnswer)
      .operation("PhoneCallend", &T::PhoneCallend)
      .operation("PhoneCalling", &T::PhoneCalling)
      .operation(kEndCall, &T::EndCall)
      .operation(kActiveChangeScreen, &T::ActiveChangeScreen)
      .operation(kWaitForPhoneCalling, &T::WaitForPhoneCalling)
      .operation(kPhoneAnswerDelay, &T::PhoneAnswerDelay);
}

}  // namespace game
