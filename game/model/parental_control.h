#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/model/secret_action.h"

namespace engine {
class AudioSource;
class TypeRegistry;
class UiLabel;
}  // namespace engine

namespace game {

using ParentalControlCallback = std::function<void()>;

/// The parental gate: a keypad panel that asks for three numbers written as words (from the
/// localized strings group "numbers") and opens for three right presses in a row; the third
/// wrong press since it opened closes it. The same keypad listens for secret seven-digit
/// codes typed right after it opens. Sits on the panel's object; the key sound is the
/// panel's own audio source.
class ParentalControl : public engine::Component {
 public:
  /// The question labels; entries 0 to 2 show the three number words.
  std::vector<engine::Handle<engine::UiLabel>> modalLockPassTexts;

  /// Shows the panel and asks a new question.
  void openUnlockPanel();
  /// One key press, key value 0 to 8. Ignored while the gate is closed.
  void pressKeyUnlockPanel(int key);
  /// Runs the close callback, if set, and marks the gate closed (the panel's own close
  /// control hides it); later presses unlock nothing.
  void closeUnlockPanel();
  void updateQuestionBlockModal(std::span<const int> pass);
  /// 0: every question label white; k of 1 to 3: label k-1 yellow.
  void showSuccessPassBlockModal(std::int16_t index);
  void addCompleteCallback(ParentalControlCallback cb) { onUnlockControlCallback = std::move(cb); }
  void addCloseCallback(ParentalControlCallback cb) { onCloseControlCallback = std::move(cb); }
  /// Appends an action; one without a callback, or whose code is not seven digits from 1 to
  /// 9, is refused with a logged error (false).
  bool addSecretAction(SecretAction secretAction);
  bool isOpen() const { return modalIsOpen; }

  /// The question's three number values (0 to 8), for the grown-up reading it.
  std::span<const int> question() const { return std::span(passBlockPanel).first(3); }
  int attemptsLeft() const { return blockPanelAttemps; }
  int answeredInARow() const { return indexNumberPass; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;

  ParentalControlCallback onUnlockControlCallback;
  ParentalControlCallback onCloseControlCallback;

 private:
  void matchSecret();

  std::vector<int> pass;
  std::vector<SecretAction> secretActions;
  std::vector<int> passBlockPanel = std::vector<int>(9, 0);
  std::int16_t indexNumberPass = 0;
  std::int16_t blockPanelAttemps = 3;
  engine::Handle<engine::AudioSource> audioSource;
  bool modalIsOpen = false;
  bool waitToSecretKey = false;
};

}  // namespace game
