/*
 * Loads the localized strings into a table the engine keeps and answers lookups from the parsed
 * records. Init takes the text of the first file found, has parse turn it into records and stores
 * the finished table in the slot that instance reads. getText then narrows step by step: the
 * language picks an entry of the file, the id a group in it, the index a string. Its first step
 * sets textData, which getGroupID searches, so that order matters.
 */
#include "game/model/multilanguage_strings.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/model/multilanguage_manager.h"

namespace game {

namespace {

/// The engine keeps the table; a failed Init leaves it holding nothing.
struct StringsSlot {
  std::unique_ptr<MultilanguageStrings> table;
};

constexpr std::array<std::string_view, 2> kFiles{"Game/multilanguage-strings",
                                                 "Model/multilanguage-strings"};
constexpr std::array<std::string_view, 1> kStringsExtensions{".json"};

// Falls back to ENG while there is no manager. The number serves directly as a position in the
// file's language list, so getText checks its range first.
int currentLanguage() {
  const MultilanguageManager* m = MultilanguageManager::instance.get();
  return m ? m->language() : MultilanguageManager::ENG;
}

}  // namespace

MultilanguageStrings* MultilanguageStrings::instance(engine::Engine& engine) {
  StringsSlot* slot = engine.service<StringsSlot>();
  return slot ? slot->table.get() : nullptr;
}

void MultilanguageStrings::Init(engine::Engine& engine) {
  if (instance(engine)) return;
  StringsSlot* slot = engine.service<StringsSlot>();
  // A failed Init leaves an empty slot behind; it is reused here, so a later Init can try again.
  if (!slot) slot = &engine.addService(std::make_unique<StringsSlot>());
  for (const std::string_view path : kFiles) {
    auto text = engine.resources().loadText(path, kStringsExtensions);
    if (!text) continue;
    auto json = parse(*text, path, engine.log());
    // A file that loads but does not parse ends the search: the Model file stands in only for a
    // Game file that cannot be loaded.
    if (!json) return;
    slot->table =
        std::make_unique<MultilanguageStrings>(engine, std::move(*text), std::move(*json));
    return;
  }
  engine.log().error(
      "No localized strings: neither Game/multilanguage-strings.json nor "
      "Model/multilanguage-strings.json is under the asset root");
}

std::optional<MultilanguagesStringJsonFrame> MultilanguageStrings::parse(
    std::string_view text, std::string_view sourceName, engine::Log& log) {
  return parseJsonRecord<MultilanguagesStringJsonFrame>(text, sourceName, log);
}

MultilanguageStrings::MultilanguageStrings(engine::Engine& engine, std::string dataText,
                                           MultilanguagesStringJsonFrame json)
    : engine_(engine), dataText(std::move(dataText)), json(std::move(json)) {}

int MultilanguageStrings::getGroupID(std::string_view name) const {
  if (!textData) return -1;
  for (std::size_t g = 0; g < textData->stringsGroups.size(); ++g) {
    if (textData->stringsGroups[g].nameID == name) return static_cast<int>(g);
  }
  return -1;
}

std::string MultilanguageStrings::getText(std::string_view name, int index) {
  const int lang = currentLanguage();
  const std::string where = "Localized string \"" + std::string(name) + "\" " +
                            std::to_string(index) + " in language " + std::to_string(lang);
  if (lang < 0 || lang >= static_cast<int>(json.laguages.size())) {
    // Cleared so that no language from an earlier lookup stays selected.
    textData = nullptr;
    engine_.log().error(where + ": the strings file has " + std::to_string(json.laguages.size()) +
                        " languages");
    return {};
  }
  textData = &json.laguages[static_cast<std::size_t>(lang)];
  // Looked up by id in this language, so that languages need not list groups in one order.
  const int group = getGroupID(name);
  if (group < 0) {
    engine_.log().error(where + ": no such group in that language");
    return {};
  }
  const auto& strings = textData->stringsGroups[static_cast<std::size_t>(group)].strings;
  // Tested while still signed, since -1 cast to size_t would become a huge position. A group of 3
  // strings answers 0 to 2.
  if (index < 0 || index >= static_cast<int>(strings.size())) {
    engine_.log().error(where + ": the group has " + std::to_string(strings.size()) + " strings");
    return {};
  }
  return strings[static_cast<std::size_t>(index)];
}

}  // namespace game
