/*
 * Runs a keypad gate in which two checks share the same presses. openUnlockPanel shuffles the
 * numbers, shows the first three as words and resets both checks. Each accepted press goes to
 * matchSecret while it still listens, then to the three-number question. The question keeps its
 * progress in indexNumberPass and blockPanelAttemps, the secret codes keep theirs in pass.
 * Callbacks run inside the press or close call that caused them.
 */
#include "game/model/parental_control.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_label.h"
#include "game/helpers/tools.h"
#include "game/model/multilanguage_strings.h"

namespace game {

namespace {
constexpr const char* kWhite = "#FFFFFF";
constexpr const char* kYellow = "#FFD83A";
}  // namespace

void ParentalControl::onCreate() {
  passBlockPanel = Tools::GenerateConsecutiveNumbers(0, 9);
  audioSource = getComponent<engine::AudioSource>();
}

void ParentalControl::openUnlockPanel() {
  object().setActive(true);
  modalIsOpen = true;
  Tools::ShuffleNumbers(passBlockPanel, engine().random());
  // Comes after the shuffle, so that the words match the order in which presses are checked.
  updateQuestionBlockModal(passBlockPanel);
  indexNumberPass = 0;
  blockPanelAttemps = 3;
  showSuccessPassBlockModal(0);
  pass.clear();
  waitToSecretKey = true;
}

void ParentalControl::updateQuestionBlockModal(std::span<const int> question) {
  MultilanguageStrings* strings = MultilanguageStrings::instance(engine());
  if (!strings) {
    engine().log().error("ParentalControl on \"" + object().path() +
                         "\": no localized strings for the number words; MainModel makes "
                         "them at start-up");
  }
  for (std::size_t i = 0; i < 3 && i < question.size(); ++i) {
    engine::UiLabel* label = i < modalLockPassTexts.size() ? modalLockPassTexts[i].get() : nullptr;
    if (!label) {
      engine().log().error("ParentalControl on \"" + object().path() + "\": question label " +
                           std::to_string(i) + " is not set in modalLockPassTexts");
      continue;
    }
    // The number is a position in the group, so 0 gives its first word. The first two labels get a
    // comma, as in "four,", "seven,", "two".
    const std::string word = strings ? strings->getText("numbers", question[i]) : "";
    label->setText(word + (i < 2 ? "," : ""));
  }
}

void ParentalControl::showSuccessPassBlockModal(std::int16_t index) {
  if (index == 0) {
    const engine::Color white = Tools::hexToColor(kWhite);
    for (const auto& h : modalLockPassTexts) {
      if (engine::UiLabel* l = h.get()) l->setColor(white);
    }
    return;
  }
  // Index 1 marks label 0. A negative index turns into a huge position and fails the size test.
  const auto at = static_cast<std::size_t>(index - 1);
  if (at < modalLockPassTexts.size()) {
    if (engine::UiLabel* l = modalLockPassTexts[at].get()) l->setColor(Tools::hexToColor(kYellow));
  }
}

void ParentalControl::matchSecret() {
  // Listening goes on only while some code begins with the presses so far. With the single code 1
  // 2 3 4 5 6 7, keys 0 and 1 keep it on, and key 5 next ends it until the panel is opened again.
  waitToSecretKey = false;
  const SecretAction* found = nullptr;
  for (const SecretAction& action : secretActions) {
    // std::equal reads as many digits from the code as pass holds, so a shorter code must be
    // skipped first.
    if (pass.size() > action.secretCode.size()) continue;
    if (std::equal(pass.begin(), pass.end(), action.secretCode.begin())) {
      found = &action;
      break;
    }
  }
  if (!found) return;
  waitToSecretKey = true;
  if (static_cast<int>(pass.size()) == SecretAction::SECRET_CODE_LENGTH) {
    waitToSecretKey = false;
    // A copy: the callback may register or clear actions.
    const SecretActionCallback callback = found->secretActionCallback;
    callback();
  }
}

void ParentalControl::pressKeyUnlockPanel(int key) {
  if (!modalIsOpen) return;
  pass.push_back(key + 1);
  if (waitToSecretKey) matchSecret();

  const int n = indexNumberPass;
  if (n < 3 && key == passBlockPanel[static_cast<std::size_t>(n)]) {
    indexNumberPass = static_cast<std::int16_t>(n + 1);
    showSuccessPassBlockModal(indexNumberPass);
    if (indexNumberPass == 3) {
      if (onUnlockControlCallback) {
        // Copied so that the callback may replace the stored one. It runs while isOpen() still
        // says true.
        const ParentalControlCallback callback = onUnlockControlCallback;
        callback();
      }
      object().setActive(false);
      modalIsOpen = false;
      waitToSecretKey = false;
    }
  } else {
    // A wrong press starts the row again and is not itself tried as the first number. For the
    // question 4, 7, 2, pressing 4 and 4 means that 4 is needed once more before 7 counts.
    indexNumberPass = 0;
    showSuccessPassBlockModal(0);
    blockPanelAttemps = static_cast<std::int16_t>(blockPanelAttemps - 1);
    // Digits of a secret code mostly count as wrong answers here, so running out of attempts does
    // not close the gate while a code still matches.
    if (blockPanelAttemps <= 0 && !waitToSecretKey) {
      object().setActive(false);
      if (onCloseControlCallback) {
        const ParentalControlCallback callback = onCloseControlCallback;
        callback();
      }
      modalIsOpen = false;
    }
  }
  if (engine::AudioSource* s = audioSource.get()) s->play();
}

void ParentalControl::closeUnlockPanel() {
  if (onCloseControlCallback) {
    const ParentalControlCallback callback = onCloseControlCallback;
    callback();
  }
  modalIsOpen = false;
  waitToSecretKey = false;
}

bool ParentalControl::addSecretAction(SecretAction secretAction) {
  // Keeps the rule matchSecret relies on, that seven matching presses are a whole code.
  if (!secretAction.isValid()) {
    engine().log().error("ParentalControl on \"" + object().path() +
                         "\": a secret action needs a callback and a code of " +
                         std::to_string(SecretAction::SECRET_CODE_LENGTH) +
                         " digits from 1 to 9; refused");
    return false;
  }
  secretActions.push_back(std::move(secretAction));
  return true;
}

}  // namespace game

namespace game {

void ParentalControl::registerType(engine::TypeRegistry& types) {
  using T = ParentalControl;
  types.add<T>("ParentalControl")
      .field("modalLockPassTexts", &T::modalLockPassTexts)
      .operation("openUnlockPanel", &T::openUnlockPanel)
      .operation("pressKeyUnlockPanel", &T::pressKeyUnlockPanel)
      .operation("closeUnlockPanel", &T::closeUnlockPanel);
}

}  // namespace game
