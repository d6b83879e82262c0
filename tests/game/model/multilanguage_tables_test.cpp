/*
 * Checks that the tables of localized strings and sounds answer in the language the manager
 * currently has. Tests write their asset files first and then call start(), which sets up the
 * manager and both tables. Lookups take a group id and an index, and a language change shows in
 * the next lookup without another start(). A lookup that cannot be answered gives an empty string
 * or no clip, and the tests check which of these cases log an error. The last test reads a record
 * type of its own through GameJSON.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/platform/system_language.h"
#include "game/model/game_json.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"
#include "tests/engine/audio/audio_test_fixture.h"
#include "tests/support/game_test_engine.h"

using game::MultilanguageManager;
using game::MultilanguageSounds;
using game::MultilanguageStrings;

namespace {

// The Spanish entry lists its groups in another order than the English one.
constexpr const char* kStrings = R"({"name": "test", "laguages": [
  {"language": "English", "stringsGroups": [
     {"nameID": "numbers", "strings": ["one", "two"]},
     {"nameID": "colours", "strings": ["red"]}]},
  {"language": "Spanish", "stringsGroups": [
     {"nameID": "colours", "strings": ["rojo"]},
     {"nameID": "numbers", "strings": ["uno", "dos"]}]}]})";

// A path with bars holds one name per language, in language order: bye_en for 0, bye_es for 1. The
// group "long" has five paths and so sets the largest index that is accepted without an error, 4.
constexpr const char* kSounds = R"({"name": "test", "groupSounds": [
  {"nameID": "voices", "paths": ["hello", "bye_en|bye_es|bye_pt"]},
  {"nameID": "long", "paths": ["a", "b", "c", "d", "e"]},
  {"nameID": "sneaky", "paths": ["../../secret", "ok|../up"]}]})";

class LocalizedTables : public ::testing::Test {
 protected:
  LocalizedTables() {
    // Two blocks without texts are enough: the tests need languages 0 and 1 to exist so that they
    // can switch between them.
    e.assets().write("Game/multilanguage-text.xml",
                     "<languages><language/><language/></languages>");
    e->config().set(engine::kSystemLanguageKey, "en");
  }
  /// A clip of `frames` samples; the length tells the clips of one name apart.
  void clip(const std::string& path, int frames) {
    e.assets().write(path + ".wav",
                     audio_test::wavBytes(1, 8000, 16, std::vector<float>(frames, 0.25f)));
  }
  void start() {
    MultilanguageManager::Init(*e);
    MultilanguageSounds::Init(*e);
    MultilanguageStrings::Init(*e);
  }
  // Dereferences the instance, which is null when the file was absent or refused; tests of those
  // cases ask for instance() directly.
  MultilanguageStrings& strings() { return *MultilanguageStrings::instance(*e); }
  MultilanguageSounds& sounds() { return *MultilanguageSounds::instance(*e); }
  void speakSpanish() { MultilanguageManager::instance->changeLanguage(1); }
  // Looks at error lines alone; warnings have to be sought through e.logged().
  bool logged(const char* text) { return e.logged().contains(engine::LogLevel::Error, text); }

  kestro_test::GameTestEngine e;
};

TEST_F(LocalizedTables, StringsFollowALanguageChangeAtTheNextLookupByGroupId) {
  e.assets().write("Game/multilanguage-strings.json", kStrings);
  start();
  EXPECT_EQ(strings().getText("numbers", 1), "two");
  speakSpanish();
  // "numbers" is the first group in English but the second in Spanish, so finding "dos" shows that
  // the group is matched by its id and not by its place.
  EXPECT_EQ(strings().getText("numbers", 1), "dos");
  EXPECT_EQ(strings().getText("colours", 0), "rojo");
}

struct BadLookup {
  const char* group;
  int index;
  const char* reason;
};

class LocalizedStringLookups : public LocalizedTables,
                               public ::testing::WithParamInterface<BadLookup> {};

TEST_P(LocalizedStringLookups, OutOfRangeGiveNothingAndALogLine) {
  e.assets().write("Game/multilanguage-strings.json", kStrings);
  start();
  EXPECT_EQ(strings().getText(GetParam().group, GetParam().index), "");
  EXPECT_TRUE(logged(GetParam().reason));
}

// "numbers" has two strings, so 0 and 1 are valid. Index 2 is one past the end, and -1 gets the
// same message.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizedStringLookups,
                         ::testing::Values(BadLookup{"animals", 0, "no such group"},
                                           BadLookup{"numbers", 2, "has 2 strings"},
                                           BadLookup{"numbers", -1, "has 2 strings"}));

// The text file has two languages but the strings file one, so the change to 1 is accepted and the
// lookup then finds no entry for it.
TEST_F(LocalizedTables, ALanguagePastTheStringsFileGivesNothingAndALogLine) {
  e.assets().write("Game/multilanguage-strings.json",
                   R"({"laguages": [{"stringsGroups": [{"nameID": "n", "strings": ["x"]}]}]})");
  start();
  speakSpanish();
  EXPECT_EQ(strings().getText("n", 0), "");
  EXPECT_TRUE(logged("the strings file has 1 languages"));
}

TEST_F(LocalizedTables, AStringsFileThatDoesNotFitIsRefusedNamingThePlace) {
  e.assets().write("Game/multilanguage-strings.json",
                   R"({"laguages": [{"stringsGroups": [{"nameID": 7}]}]})");
  start();
  // One field of the wrong type refuses the whole file, so there is no table at all.
  EXPECT_EQ(MultilanguageStrings::instance(*e), nullptr);
  EXPECT_TRUE(logged("/laguages/0/stringsGroups/0/nameID: expected a string"));
}

TEST_F(LocalizedTables, SoundsAnswerInTheCurrentLanguageFromTheLoadedFolders) {
  e.assets().write("Game/multilanguage-sounds.json", kSounds);
  clip("Game/MultilangSounds/ENG/hello", 100);
  clip("Game/MultilangSounds/SPA/hello", 200);
  clip("Game/MultilangSounds/ENG/bye_en", 10);
  clip("Game/MultilangSounds/SPA/bye_es", 10);
  // A clip for the third name exists, yet it must not be given: language 0 takes the first name
  // and language 1 the second.
  clip("Game/MultilangSounds/ENG/bye_pt", 10);
  start();
  ASSERT_TRUE(sounds().getSound("voices", 0));
  // Both languages have a clip called hello, so its length, 100 or 200, tells which folder it came
  // from.
  EXPECT_EQ(sounds().getSound("voices", 0)->frames(), 100u);
  EXPECT_EQ(sounds().getSound("voices", 1)->name(), "bye_en");
  speakSpanish();
  EXPECT_EQ(sounds().getSound("voices", 0)->frames(), 200u);
  EXPECT_EQ(sounds().getSound("voices", 1)->name(), "bye_es");
}

TEST_F(LocalizedTables, AMissingClipOrAShortGroupGivesAnEmptySlot) {
  e.assets().write("Game/multilanguage-sounds.json", kSounds);
  clip("Game/MultilangSounds/ENG/hello", 100);
  start();
  // The group lists "a", but no such clip was written.
  EXPECT_EQ(sounds().getSound("long", 0), nullptr);
  // "voices" has two paths, so 4 is past its end but still within the five of the largest group:
  // the slot is empty and no error is logged. Index 5 is past every group and does log one.
  EXPECT_EQ(sounds().getSound("voices", 4), nullptr);
  EXPECT_FALSE(logged("the largest group"));
  EXPECT_EQ(sounds().getSound("voices", 5), nullptr);
  EXPECT_TRUE(logged("the largest group has 5 clips"));
  EXPECT_EQ(sounds().getSound("animals", 0), nullptr);
  EXPECT_TRUE(logged("no such group"));
}

TEST_F(LocalizedTables, AClipMissingInTheLanguageIsAnsweredInEnglishWithAWarning) {
  e.assets().write("Game/multilanguage-sounds.json", kSounds);
  clip("Game/MultilangSounds/ENG/hello", 100);
  clip("Game/MultilangSounds/ENG/bye_en", 10);
  clip("Game/MultilangSounds/SPA/bye_es", 20);
  start();
  speakSpanish();
  // Spanish has no hello, so this falls back to the English clip and warns. The path in the result
  // tells which language answered.
  const auto hello = sounds().getSoundOrEnglish("voices", 0);
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello.path, "Game/MultilangSounds/ENG/hello");
  EXPECT_EQ(hello->frames(), 100u);
  EXPECT_TRUE(e.logged().contains(engine::LogLevel::Warning,
                                  "\"voices\" 0 has no clip in language 1; the English"));
  const auto bye = sounds().getSoundOrEnglish("voices", 1);
  EXPECT_EQ(bye.path, "Game/MultilangSounds/SPA/bye_es") << "Spanish where it has the clip";
  // Still one warning after both lookups: bye was found in Spanish and adds none.
  EXPECT_EQ(e.logged().count(engine::LogLevel::Warning, "has no clip"), 1);
  EXPECT_FALSE(sounds().getSoundOrEnglish("long", 0)) << "in neither language";
  EXPECT_FALSE(sounds().getSoundOrEnglish("animals", 0));
  EXPECT_TRUE(logged("no such group"));
}

TEST_F(LocalizedTables, ASoundNameThatWouldLeaveItsFolderIsRefused) {
  e.assets().write("Game/multilanguage-sounds.json", kSounds);
  e.assets().write("secret.wav", audio_test::wavBytes(1, 8000, 16, {0.5f}));
  clip("Game/MultilangSounds/ENG/ok", 10);
  start();
  EXPECT_EQ(sounds().getSound("sneaky", 0), nullptr);
  EXPECT_TRUE(logged("\"../../secret\" of group \"sneaky\" refused"));
  // Names are judged one by one: "ok" still gives its clip in English although the Spanish name
  // beside it, "../up", gives nothing.
  EXPECT_TRUE(sounds().getSound("sneaky", 1));
  speakSpanish();
  EXPECT_EQ(sounds().getSound("sneaky", 1), nullptr);
}

TEST_F(LocalizedTables, ALanguageOfTwoOrMoreGivesNoClip) {
  // A third block lets changeLanguage(2) succeed, so the sounds are asked for a language that has
  // texts but no clips.
  e.assets().write("Game/multilanguage-text.xml",
                   "<languages><language/><language/><language/></languages>");
  e.assets().write("Game/multilanguage-sounds.json", kSounds);
  start();
  MultilanguageManager::instance->changeLanguage(2);
  EXPECT_EQ(sounds().getSound("voices", 0), nullptr);
  EXPECT_TRUE(logged("come in 2 languages"));
}

TEST_F(LocalizedTables, SoundsFoundUnderModelComeFromModelEvenWhenGameHasClips) {
  e.assets().write("Model/multilanguage-sounds.json", kSounds);
  clip("Game/MultilangSounds/ENG/hello", 100);
  clip("Model/MultilangSounds/ENG/hello", 300);
  start();
  // The folder where the JSON was found is also the one the clips come from: hello has 300 frames
  // in Model and 100 in Game.
  EXPECT_EQ(sounds().basePath(), "Model/");
  EXPECT_EQ(sounds().getSound("voices", 0)->frames(), 300u);
}

// With neither JSON file written, start() must still return, leaving both instances null and one
// error for each table.
TEST_F(LocalizedTables, NoFilesLeaveNoTablesAndSaySo) {
  start();
  EXPECT_EQ(MultilanguageStrings::instance(*e), nullptr);
  EXPECT_EQ(MultilanguageSounds::instance(*e), nullptr);
  EXPECT_TRUE(logged("No localized strings"));
  EXPECT_TRUE(logged("No localized sounds"));
}

struct Animal {
  std::string name;
  std::string sound;
};
// GameJSON<Animal> finds this overload through its argument types, so it has to stay in the
// namespace of Animal. A field missing from the JSON leaves the member empty, as for the cat's
// sound.
void readJsonRecord(const nlohmann::json& j, Animal& out, game::JsonRecordReader& r) {
  r.field(j, "name", out.name);
  r.field(j, "sound", out.sound);
}

TEST_F(LocalizedTables, GameJsonDropsTheJsonEndingAndReadsTheElements) {
  e.assets().write("Data/farm.json", R"({"version": "2", "name": "farm", "ignored": 1,
      "elements": [{"name": "cow", "sound": "moo"}, {"name": "cat"}]})");
  game::GameJSON<Animal> farm(*e, "Data/farm.json");
  EXPECT_EQ(farm.getVersion(), "2");
  EXPECT_EQ(farm.getName(), "farm");
  ASSERT_EQ(farm.getElements().size(), 2u);
  EXPECT_EQ(farm.getElement(0)->sound, "moo");
  EXPECT_EQ(farm.getElement(1)->sound, "");
  // Two elements give indices 0 and 1; one past the end is answered with null.
  EXPECT_EQ(farm.getElement(2), nullptr);
  farm.print();
  // The key is in no field that is read, but print still shows it.
  EXPECT_TRUE(e.logged().contains("\"ignored\": 1"));
}

}  // namespace
