/*
 * Tests a gate that asks for three numbers, written as words, to be pressed in order on a nine-key
 * pad, and that also accepts seven-digit secret codes. The fixture builds the gate with two
 * languages of number words and a journal that its callbacks write to. Tests open the gate, press
 * keys and then read the journal, the label colours and the attempt count. Answers and keys count
 * from 0 while code digits count from 1, and the helpers convert between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/platform/system_language.h"
#include "engine/ui/ui_label.h"
#include "game/helpers/tools.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_strings.h"
#include "game/model/parental_control.h"
#include "tests/support/game_test_engine.h"

using game::ParentalControl;
using game::SecretAction;

namespace {

// Language 0 is English and language 1 Spanish. The words are in counting order, so key n stands
// for the word of the number n + 1: key 2 is "three" or "tres".
constexpr const char* kNumbers = R"({"laguages": [
  {"stringsGroups": [{"nameID": "numbers", "strings":
     ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]}]},
  {"stringsGroups": [{"nameID": "numbers", "strings":
     ["uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"]}]}]})";

/// A gate panel, hidden at first, with three question labels; callbacks write a journal.
class ParentalGate : public ::testing::Test {
 protected:
  ParentalGate() {
    // The text files and the language are in place before the two Init calls, so the managers have
    // them from the start.
    e.assets().write("Game/multilanguage-text.xml",
                     "<languages><language/><language/></languages>");
    e.assets().write("Game/multilanguage-strings.json", kNumbers);
    e->config().set(engine::kSystemLanguageKey, "en");
    game::MultilanguageManager::Init(*e);
    game::MultilanguageStrings::Init(*e);
    engine::SceneObject* panel = e->createObject("Gate");
    panel->setActive(false);
    gate = panel->addComponent<ParentalControl>();
    for (int i = 0; i < 3; ++i) {
      // Each label goes into both lists in the same order, so labels[i] shows the i-th number of
      // the question.
      auto* label =
          e->createObject("Word" + std::to_string(i), panel)->addComponent<engine::UiLabel>();
      labels.push_back(label);
      gate->modalLockPassTexts.emplace_back(label);
    }
    // Both callbacks note whether the panel was still active when they ran, which lets the tests
    // fix the order of hiding and calling back.
    gate->addCompleteCallback([this] {
      journal.push_back(gate->object().activeSelf() ? "unlocked while shown" : "unlocked");
    });
    gate->addCloseCallback([this] {
      journal.push_back(gate->object().activeSelf() ? "closed while shown" : "closed");
    });
  }

  // Gives a key from 0 to 8 and not the number shown, so the result can go straight to press().
  int answer(int n) { return gate->question()[static_cast<std::size_t>(n)]; }
  /// A key that is none of the three answers.
  int wrongKey() {
    // Three answers cannot cover the four keys 0 to 3, so this returns 3 at the latest.
    for (int k = 0; k < 9; ++k) {
      const auto q = gate->question();
      if (std::find(q.begin(), q.end(), k) == q.end()) return k;
    }
    return 9;
  }
  void press(int key) { gate->pressKeyUnlockPanel(key); }
  void pressCode(const std::vector<int>& digits) {
    // Code digits run from 1 to 9 and keys from 0 to 8, so digit 7 presses key 6.
    for (int d : digits) press(d - 1);
  }
  SecretAction action(std::vector<int> code, std::string name) {
    SecretAction a;
    a.secretCode = std::move(code);
    a.secretActionCallback = [this, name] { journal.push_back(name); };
    return a;
  }
  engine::Color colour(int i) { return labels[static_cast<std::size_t>(i)]->color(); }

  kestro_test::GameTestEngine e;
  ParentalControl* gate = nullptr;
  std::vector<engine::UiLabel*> labels;
  std::vector<std::string> journal;
};

// A label turns yellow when its number has been answered and is white before that and after a
// reset.
const engine::Color kYellow = game::Tools::hexToColor("FFD83A");
const engine::Color kWhite = game::Tools::hexToColor("FFFFFF");

TEST_F(ParentalGate, OpeningAsksThreeDifferentNumbersInWordsOfTheCurrentLanguage) {
  const std::vector<std::string> english{"one", "two",   "three", "four", "five",
                                         "six", "seven", "eight", "nine"};
  const std::vector<std::string> spanish{"uno",  "dos",   "tres", "cuatro", "cinco",
                                         "seis", "siete", "ocho", "nueve"};
  gate->openUnlockPanel();
  EXPECT_TRUE(gate->object().activeSelf());
  EXPECT_TRUE(gate->isOpen());
  std::set<int> distinct(gate->question().begin(), gate->question().end());
  EXPECT_EQ(distinct.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The first two words carry a comma and the last does not, as in "four," "one," "nine".
    const std::string tail = i < 2 ? "," : "";
    EXPECT_EQ(labels[static_cast<std::size_t>(i)]->text,
              english[static_cast<std::size_t>(answer(i))] + tail);
  }
  game::MultilanguageManager::instance->changeLanguage(1);
  gate->openUnlockPanel();
  // The answer is read after the second opening, because opening may ask a new question.
  EXPECT_EQ(labels[2]->text, spanish[static_cast<std::size_t>(answer(2))]);
}

TEST_F(ParentalGate, RightRightWrongGoesBackToTheStartWithTwoAttemptsLeft) {
  gate->openUnlockPanel();
  // A copy, so that the question from before the wrong press can be compared with the one after
  // it. A mistake resets the progress but asks the same numbers.
  const std::vector<int> question(gate->question().begin(), gate->question().end());
  press(answer(0));
  EXPECT_EQ(colour(0), kYellow);
  press(answer(1));
  EXPECT_EQ(gate->answeredInARow(), 2);
  EXPECT_EQ(colour(1), kYellow);
  press(wrongKey());
  EXPECT_EQ(gate->answeredInARow(), 0);
  EXPECT_EQ(gate->attemptsLeft(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(colour(i), kWhite);
  EXPECT_TRUE(std::equal(question.begin(), question.end(), gate->question().begin()));
  EXPECT_TRUE(gate->isOpen());
}

TEST_F(ParentalGate, ThreeRightPressesUnlockBeforeTheGateHides) {
  gate->openUnlockPanel();
  for (int i = 0; i < 3; ++i) press(answer(i));
  // The complete callback runs first and the panel hides after it.
  EXPECT_EQ(journal, std::vector<std::string>{"unlocked while shown"});
  EXPECT_FALSE(gate->object().activeSelf());
  EXPECT_FALSE(gate->isOpen());
}

TEST_F(ParentalGate, TheThirdWrongPressHidesTheGateThenCloses) {
  gate->openUnlockPanel();
  press(wrongKey());
  press(answer(0));  // a right press gives no attempt back
  press(wrongKey());
  EXPECT_TRUE(journal.empty());
  press(wrongKey());
  // Here the panel is already hidden when the close callback runs, the reverse of the order for
  // unlocking.
  EXPECT_EQ(journal, std::vector<std::string>{"closed"});
  EXPECT_FALSE(gate->isOpen());
}

TEST_F(ParentalGate, OpeningAgainStartsAfreshWithThreeAttempts) {
  gate->openUnlockPanel();
  press(answer(0));
  press(wrongKey());
  gate->openUnlockPanel();
  EXPECT_EQ(gate->attemptsLeft(), 3);
  EXPECT_EQ(gate->answeredInARow(), 0);
  EXPECT_EQ(colour(0), kWhite);
}

TEST_F(ParentalGate, ASecretCodeRunsOnTheSeventhPressAndWrongPressesBeforeItDoNotClose) {
  gate->openUnlockPanel();
  // A digit whose key is a wrong answer, so every press of this code also uses up an attempt.
  const int k = wrongKey() + 1;
  ASSERT_TRUE(gate->addSecretAction(action({k, k, k, k, k, k, k}, "secret")));
  pressCode({k, k, k, k, k, k});
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(gate->object().activeSelf());
  // Six wrong presses take the count from 3 to -3. The gate stays open past zero because the
  // presses so far still match the beginning of a code.
  EXPECT_EQ(gate->attemptsLeft(), -3);
  // The seventh press is also a wrong answer with no attempts left: the gate then closes.
  press(k - 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"secret", "closed"}));
  EXPECT_FALSE(gate->isOpen());
}

TEST_F(ParentalGate, APressThatStartsNoCodeEndsSecretMatchingUntilTheNextOpening) {
  gate->openUnlockPanel();
  const int k = wrongKey() + 1;
  // Some digit other than k that stays within 1 to 9: for k = 2 it is 3.
  const int other = k == 9 ? 8 : k + 1;
  gate->addSecretAction(action({k, k, k, k, k, k, k}, "secret"));
  press(other - 1);
  // The empty callback takes the place of the journal's. The wrong presses below close the gate,
  // and without this the journal would hold "closed" and not be empty.
  gate->addCloseCallback({});
  pressCode({k, k, k, k, k, k, k});
  EXPECT_TRUE(journal.empty());
}

TEST_F(ParentalGate, OfTwoCodesSharingABeginningTheFirstThatMatchesWholeRuns) {
  gate->openUnlockPanel();
  const int k = wrongKey() + 1;
  const int other = k == 9 ? 8 : k + 1;
  // This code shares six digits with the others and fails on the seventh, so it must not block
  // them. The last two are identical, and only the one added earlier runs.
  gate->addSecretAction(action({k, k, k, k, k, k, other}, "first"));
  gate->addSecretAction(action({k, k, k, k, k, k, k}, "second"));
  gate->addSecretAction(action({k, k, k, k, k, k, k}, "third"));
  gate->addCloseCallback({});
  pressCode({k, k, k, k, k, k, k});
  EXPECT_EQ(journal, std::vector<std::string>{"second"});
}

TEST_F(ParentalGate, AnActionWithoutACallbackOrWithABadCodeIsRefused) {
  SecretAction noCallback;
  noCallback.secretCode = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_FALSE(gate->addSecretAction(noCallback));
  // Each of these breaks one rule: a code has seven digits, and each digit is from 1 to 9.
  EXPECT_FALSE(gate->addSecretAction(action({1, 2, 3, 4, 5, 6}, "short")));
  EXPECT_FALSE(gate->addSecretAction(action({1, 2, 3, 0, 5, 6, 7}, "zero")));
  EXPECT_FALSE(gate->addSecretAction(action({1, 2, 3, 10, 5, 6, 7}, "ten")));
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "refused"));
}

TEST_F(ParentalGate, AfterCloseUnlockPanelNoPressUnlocksAnything) {
  gate->openUnlockPanel();
  gate->addSecretAction(action({1, 1, 1, 1, 1, 1, 1}, "secret"));
  gate->closeUnlockPanel();
  // Closing by this call runs the callback while the panel is still shown, unlike closing after
  // the last wrong press.
  EXPECT_EQ(journal, std::vector<std::string>{"closed while shown"});
  EXPECT_FALSE(gate->isOpen());
  for (int i = 0; i < 3; ++i) press(answer(i));
  pressCode({1, 1, 1, 1, 1, 1, 1});
  // The right answers and the full secret code add nothing to the one entry made by closing.
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
