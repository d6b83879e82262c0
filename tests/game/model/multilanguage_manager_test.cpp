/*
 * Checks how the language is chosen, stored and changed, and how texts on screen follow it. A
 * language is a number, the position of its block in the XML file, counted from 0. Init takes the
 * stored number if such a block was loaded, otherwise it goes by the device language, and it
 * stores what it chose. A change gives the registered texts their new words and stores the number.
 * The text file and the device setting must be in place before Init, so tests call writeTexts
 * before startOn.
 */
#include <gtest/gtest.h>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/platform/system_language.h"
#include "engine/ui/ui_label.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_text.h"
#include "tests/support/game_test_engine.h"

using game::MultilanguageManager;
using game::MultilanguageText;

namespace {

// In this raw string \n is a backslash and an n, not a line break. The key only_en is in the first
// block alone, which the test of a missing key relies on.
constexpr const char* kTwoLanguages = R"(<?xml version="1.0" encoding="utf-8"?>
<languages>
  <language><title>Hello</title><lines>One\nTwo</lines><only_en>Just English</only_en></language>
  <language><title>Hola</title><lines>Uno\nDos</lines></language>
</languages>)";

/// A game engine with a text file of its own; the device language comes from the app
/// setting, never from the machine running the tests.
class Languages : public ::testing::Test {
 protected:
  // Writes a default file; a test that needs other texts writes over it before startOn.
  Languages() { writeTexts(kTwoLanguages); }

  void writeTexts(const std::string& xml, const char* folder = "Game") {
    e.assets().write(std::string(folder) + "/multilanguage-text.xml", xml);
  }
  void startOn(const char* device) {
    e->config().set(engine::kSystemLanguageKey, device);
    // Comes after the device setting, which the first choice of a language depends on.
    MultilanguageManager::Init(*e);
  }
  MultilanguageManager& manager() { return *MultilanguageManager::instance; }
  // Gives -1 when nothing is stored, which is no language's number.
  int stored() { return e->settings().getInt(MultilanguageManager::LANG_KEY, -1); }
  /// A UI label showing `key`, registered on the next frame.
  engine::UiLabel* text(const std::string& key, const std::string& before = "") {
    engine::SceneObject* o = e->createObject("Text " + key);
    auto* label = o->addComponent<engine::UiLabel>();
    // Set before the MultilanguageText is added, so a label that still shows `before` after the
    // step got no text for its key.
    label->setText(before);
    o->addComponent<MultilanguageText>()->nameID = key;
    e->step();
    return label;
  }

  kestro_test::GameTestEngine e;
};

struct FirstRunCase {
  const char* device;
  int language;
};

class LanguagesOnAFirstRun : public Languages,
                             public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(LanguagesOnAFirstRun, FollowTheDeviceAndStoreTheChoice) {
  startOn(GetParam().device);
  EXPECT_EQ(manager().language(), GetParam().language);
  EXPECT_EQ(stored(), GetParam().language);
}

// French has no block in the file, so it falls back to 0, as English does.
INSTANTIATE_TEST_SUITE_P(Devices, LanguagesOnAFirstRun,
                         ::testing::Values(FirstRunCase{"es_ES.UTF-8", 1},
                                           FirstRunCase{"en_US.UTF-8", 0},
                                           FirstRunCase{"fr_FR.UTF-8", 0}));

TEST_F(Languages, ALaterRunKeepsTheStoredChoiceWhateverTheDeviceSays) {
  // Stores 1 for Spanish; after the restart the device says English, and the stored 1 must win.
  startOn("es");
  e.restart();
  startOn("en");
  EXPECT_EQ(manager().language(), MultilanguageManager::SPA);
}

TEST_F(Languages, AStoredLanguageWithNoLoadedBlockIsChosenAgainAndRewritten) {
  // Two blocks are loaded, so 0 and 1 are the valid numbers and 4 points at nothing.
  e->settings().setInt(MultilanguageManager::LANG_KEY, 4);
  startOn("es");
  EXPECT_EQ(manager().language(), 1);
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Warning, "Stored language 4"));
}

TEST_F(Languages, InitWorksOncePerRun) {
  startOn("en");
  MultilanguageManager::Init(*e);
  e->step();
  // Counts the root objects by name after a second Init and a step, so a duplicate manager would
  // show up as 2.
  int managers = 0;
  e->forEachRoot([&](engine::SceneObject& o) { managers += o.name() == "[MultilanguageText]"; });
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(manager().object().isPersistent());
}

TEST_F(Languages, ATextShowsLineBreaksWhileGetTextKeepsTheBackslashN) {
  startOn("en");
  EXPECT_EQ(text("lines")->text, "One\nTwo");
  // The doubled backslash stands for a single one: getText returns the two characters as they are
  // in the file, and turning them into a line break is left to the text on screen.
  EXPECT_EQ(manager().getText("lines"), "One\\nTwo");
}

TEST_F(Languages, AChangeReRendersEveryTextAndIsStored) {
  startOn("en");
  engine::UiLabel* title = text("title");
  engine::UiLabel* lines = text("lines");
  manager().changeLanguage(MultilanguageManager::SPA);
  EXPECT_EQ(title->text, "Hola");
  EXPECT_EQ(lines->text, "Uno\nDos");
  EXPECT_EQ(stored(), 1);
}

TEST_F(Languages, ATextCreatedAfterAChangeShowsTheNewLanguageOnItsFirstFrame) {
  startOn("en");
  manager().changeLanguage(MultilanguageManager::SPA);
  EXPECT_EQ(text("title")->text, "Hola");
}

TEST_F(Languages, AMissingKeyKeepsTheLabelRegisteredAndTheLabelsAfterItAreUpdated) {
  startOn("es");
  engine::UiLabel* english = text("only_en", "before");
  engine::UiLabel* title = text("title");
  // Spanish has no such key, so the label keeps what it showed before and an error names the key.
  EXPECT_EQ(english->text, "before");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "\"only_en\""));
  manager().changeLanguage(MultilanguageManager::ENG);
  EXPECT_EQ(english->text, "Just English");
  manager().changeLanguage(MultilanguageManager::SPA);
  // Back in Spanish the key is missing again, so the label keeps its English words, while the
  // title registered after it still changes.
  EXPECT_EQ(english->text, "Just English");
  EXPECT_EQ(title->text, "Hola");
}

TEST_F(Languages, ADestroyedTextIsNoLongerUpdated) {
  startOn("en");
  engine::UiLabel* title = text("title");
  title->object().destroy();
  // The step lets the destroyed text leave the manager's list before the change goes through it.
  e->step();
  manager().changeLanguage(MultilanguageManager::SPA);
  EXPECT_TRUE(manager().multilanguageTexts.empty());
}

TEST_F(Languages, AnIndexWithNoLoadedBlockIsRefusedAndNothingIsStored) {
  writeTexts("<languages><language><title>Hello</title></language></languages>");
  startOn("en");
  engine::UiLabel* title = text("title");
  // The file has one block, so 1 is out of range; language, stored number and label must all stay
  // as they were.
  manager().changeLanguage(1);
  EXPECT_EQ(manager().language(), 0);
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(title->text, "Hello");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "changeLanguage(1) refused"));
}

TEST_F(Languages, ARepeatedKeyKeepsItsFirstTextAndTheBlocksAfterItStillLoad) {
  writeTexts(R"(<languages>
      <language><title>First</title><title>Second</title><end>End</end></language>
      <language><title>Hola</title></language></languages>)");
  startOn("en");
  EXPECT_EQ(manager().getText("title"), "First");
  EXPECT_EQ(manager().getText("end"), "End");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "\"title\" is repeated"));
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "multilanguage-text\" line 2: the key"));
  manager().changeLanguage(1);
  EXPECT_EQ(manager().getText("title"), "Hola");
}

TEST_F(Languages, TextsComeFromTheModelFolderWhenTheGameFolderHasNone) {
  e.assets().write("Game/multilanguage-text.xml", "");
  // The constructor put a text file into Game, so it has to be removed before Init or the one in
  // Model would not be used.
  std::filesystem::remove(e.assets().path() / "Game/multilanguage-text.xml");
  writeTexts(R"(<languages xmlns:k="urn:kestro"><language><k:title>Model</k:title></language>
      </languages>)",
             "Model");
  startOn("en");
  // A key with a namespace is looked up by the namespace's name in braces, not by the prefix k
  // used in the file.
  EXPECT_EQ(manager().getText("{urn:kestro}title"), "Model");
}

// The file is well-formed XML, but its root is <texts>, so its language block is not counted and
// lookups give an empty string.
TEST_F(Languages, AFileWithAnotherRootLoadsNothingAndSaysWhy) {
  writeTexts("<texts><language><title>Hello</title></language></texts>");
  startOn("en");
  EXPECT_EQ(manager().languageCount(), 0);
  EXPECT_EQ(manager().getText("title"), "");
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Error, "it must be <languages>"));
}

}  // namespace
