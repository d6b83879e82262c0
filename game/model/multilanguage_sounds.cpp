/*
 * Builds a table of audio clips by group, language and position from a JSON file, and answers
 * lookups in the language current at the call. Init finds and parses the file, makes the table and
 * calls loadSounds, which loads the clips up front. Both lookups go through slot, which separates
 * a place outside the table, logged as an error, from an empty place inside it, which stays quiet.
 */
#include "game/model/multilanguage_sounds.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/model/multilanguage_manager.h"

namespace game {

namespace {

// The engine keeps this holder rather than the table itself, so the service can exist while the
// table is null, as after a file that failed to parse; a later Init then reuses it.
struct SoundsSlot {
  std::unique_ptr<MultilanguageSounds> table;
};

constexpr std::array<std::string_view, 2> kBases{"Game/", "Model/"};
constexpr std::array<std::string_view, 1> kJson{".json"};

/// A clip name names a file inside its language folder: no way up, out or to the root.
bool staysInFolder(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The <= lets a trailing slash show up as an empty segment: for "a/" the second round starts at
  // 2, the length, and is refused. For "a" the start moves to 2, past the length 1, and the loop
  // ends.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment == ".." || segment == "." || segment.empty()) return false;
    start = end + 1;
  }
  return true;
}

/// The piece of an entry for one language: the whole entry without "|", else its piece.
std::optional<std::string> pieceFor(const std::string& entry, std::size_t language) {
  // An entry without a bar serves both languages. "hi|hola" gives "hi" for 0, "hola" for 1 and
  // nullopt for 2; "hi|" gives an empty piece for 1, which staysInFolder then refuses.
  if (entry.find('|') == std::string::npos) return entry;
  std::size_t start = 0;
  for (std::size_t i = 0;; ++i) {
    const std::size_t end = entry.find('|', start);
    if (i == language) return entry.substr(start, end == std::string::npos ? end : end - start);
    if (end == std::string::npos) return std::nullopt;
    start = end + 1;
  }
}

}  // namespace

MultilanguageSounds* MultilanguageSounds::instance(engine::Engine& engine) {
  SoundsSlot* slot = engine.service<SoundsSlot>();
  return slot ? slot->table.get() : nullptr;
}

void MultilanguageSounds::Init(engine::Engine& engine) {
  if (instance(engine)) return;
  SoundsSlot* slot = engine.service<SoundsSlot>();
  if (!slot) slot = &engine.addService(std::make_unique<SoundsSlot>());
  for (const std::string_view base : kBases) {
    const std::string file = std::string(base) + "multilanguage-sounds";
    auto text = engine.resources().loadText(file, kJson);
    if (!text) continue;
    auto json = parse(*text, file, engine.log());
    // Only an absent file leads on to the next base; one that is found but does not parse ends the
    // search with no table.
    if (!json) return;
    // text is moved only now that parse has read it; the records own their strings.
    slot->table = std::make_unique<MultilanguageSounds>(engine, std::string(base), std::move(*text),
                                                        std::move(*json));
    slot->table->loadSounds();
    return;
  }
  engine.log().error(
      "No localized sounds: neither Game/multilanguage-sounds.json nor "
      "Model/multilanguage-sounds.json is under the asset root");
}

std::optional<MultilanguageSoundJsonFrame> MultilanguageSounds::parse(std::string_view text,
                                                                      std::string_view sourceName,
                                                                      engine::Log& log) {
  return parseJsonRecord<MultilanguageSoundJsonFrame>(text, sourceName, log);
}

// Only stores its arguments: until loadSounds runs there are no group names, and a lookup reports
// an unknown group.
MultilanguageSounds::MultilanguageSounds(engine::Engine& engine, std::string sourcePath,
                                         std::string dataText, MultilanguageSoundJsonFrame json)
    : engine_(engine),
      sourcePath(std::move(sourcePath)),
      dataText(std::move(dataText)),
      json(std::move(json)) {}

// With base "Game/", the entry "hi|hola" and language 1 this gives
// "Game/MultilangSounds/SPA/hola". language indexes the folder names unchecked, so it must be 0 or
// 1.
std::string MultilanguageSounds::clipPath(const std::string& entry, std::size_t language) const {
  const auto piece = pieceFor(entry, language);
  if (!piece) return {};
  return sourcePath + std::string(PATH) + std::string(languages[language]) + "/" + *piece;
}

void MultilanguageSounds::loadSounds() {
  largestGroup_ = 0;
  // Each group gets as many slots as the largest has paths. With groups of 3 and 5 clips, index 4
  // in the smaller one is an empty slot, while index 5 is an error in either.
  for (const auto& g : json.groupSounds) largestGroup_ = std::max(largestGroup_, g.paths.size());
  hashKeys.assign(json.groupSounds.size(), {});
  sounds.assign(json.groupSounds.size(), {});
  for (std::size_t g = 0; g < json.groupSounds.size(); ++g) {
    const GroupSoundsJsonArray& group = json.groupSounds[g];
    hashKeys[g] = group.nameID;
    for (std::size_t j = 0; j < languages.size(); ++j) {
      auto& slots = sounds[g][j];
      slots.assign(largestGroup_, nullptr);
      for (std::size_t k = 0; k < group.paths.size(); ++k) {
        const auto piece = pieceFor(group.paths[k], j);
        // A refused entry leaves its slot null instead of closing the gap, so later clips keep
        // their positions.
        if (!piece || !staysInFolder(*piece)) {
          engine_.log().error("Sound \"" + group.paths[k] + "\" of group \"" + group.nameID +
                              "\" refused for " + std::string(languages[j]) +
                              ": a clip is named by a file name inside its language folder");
          continue;
        }
        slots[k] = engine_.assets().load<engine::AudioClip>(clipPath(group.paths[k], j));
      }
    }
  }
}

// When a group name is repeated the first group answers, and the later one cannot be reached by
// name.
int MultilanguageSounds::getGroupID(std::string_view name) const {
  for (std::size_t g = 0; g < hashKeys.size(); ++g) {
    if (hashKeys[g] == name) return static_cast<int>(g);
  }
  return -1;
}

// The result may have no clip folder, as with POR, so callers check it against languages.
int MultilanguageSounds::currentLanguage() {
  const MultilanguageManager* m = MultilanguageManager::instance.get();
  return m ? m->language() : MultilanguageManager::ENG;
}

// A null result means no such place; a pointer to a null clip means the place is empty. The
// pointer leads into sounds and is valid only until loadSounds rebuilds the table.
const std::shared_ptr<engine::AudioClip>* MultilanguageSounds::slot(std::string_view name,
                                                                    int index, int lang) const {
  const std::string where = "Localized sound \"" + std::string(name) + "\" " +
                            std::to_string(index) + " in language " + std::to_string(lang);
  const int group = getGroupID(name);
  if (group < 0) {
    engine_.log().error(where + ": no such group in the sounds file");
    return nullptr;
  }
  if (lang < 0 || lang >= static_cast<int>(languages.size())) {
    engine_.log().error(where + ": the clips come in " + std::to_string(languages.size()) +
                        " languages");
    return nullptr;
  }
  const auto& slots = sounds[static_cast<std::size_t>(group)][static_cast<std::size_t>(lang)];
  if (index < 0 || index >= static_cast<int>(slots.size())) {
    engine_.log().error(where + ": the largest group has " + std::to_string(slots.size()) +
                        " clips");
    return nullptr;
  }
  return &slots[static_cast<std::size_t>(index)];
}

std::shared_ptr<engine::AudioClip> MultilanguageSounds::getSound(std::string_view name,
                                                                 int index) const {
  const auto* clip = slot(name, index, currentLanguage());
  return clip ? *clip : nullptr;
}

engine::AssetRef<engine::AudioClip> MultilanguageSounds::getSoundOrEnglish(std::string_view name,
                                                                           int index) const {
  const int group = getGroupID(name);
  const int lang = currentLanguage();
  // Where the language's slot is empty (or the language has no folder) English stands in.
  const bool hasFolder = lang >= 0 && lang < static_cast<int>(languages.size());
  // Language 1 tries 1 and then 0, and language 0 tries only itself. Language 2 has no folder and
  // goes straight to English, which spares it slot's error about the language.
  std::vector<int> tries;
  if (hasFolder) tries.push_back(lang);
  if (lang != MultilanguageManager::ENG) tries.push_back(MultilanguageManager::ENG);
  for (const int l : tries) {
    const auto* clip = slot(name, index, l);
    // Group and index do not depend on the language, so trying English as well would fail the same
    // way. This return also keeps a group of -1 from being used as an index below.
    if (!clip) return {};  // a group or an index that is not there: logged
    if (!*clip) continue;
    if (l != lang) {
      engine_.log().warning("Localized sound \"" + std::string(name) + "\" " +
                            std::to_string(index) + " has no clip in language " +
                            std::to_string(lang) + "; the English clip plays instead");
    }
    const auto& paths = json.groupSounds[static_cast<std::size_t>(group)].paths;
    const auto k = static_cast<std::size_t>(index);
    // A slot past the group's own paths is always empty, so k is one of them here.
    return {clipPath(paths[k], static_cast<std::size_t>(l)), *clip};
  }
  return {};
}

// dataText is the file's text as it was read, kept beside the parsed records for this.
void MultilanguageSounds::print() const {
  engine_.log().info(dataText);
}

}  // namespace game
