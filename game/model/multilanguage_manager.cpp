/*
 * Keeps the current language index and a table of texts per language, and pushes the chosen texts
 * into the registered text components. Init creates the manager, picks an index from the settings
 * or the device, then loads the XML and checks the index against the blocks found. Lookups and
 * rendering go through findText, which reads LANG and data together. One index stands for the same
 * language in langs, in the settings and in the XML blocks, so their orders must agree.
 */
#include "game/model/multilanguage_manager.h"

#include <array>

#include "engine/core/app_config.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"
#include "engine/core/xml_document.h"
#include "game/model/multilanguage_text.h"
#include "game/model/run_once.h"

namespace game {

namespace {

constexpr std::string_view kInitOnce = "MultilanguageManager.Init";
constexpr std::array<std::string_view, 2> kTextFiles{"Game/multilanguage-text",
                                                     "Model/multilanguage-text"};
constexpr std::array<std::string_view, 1> kXml{".xml"};

}  // namespace

void MultilanguageManager::Init(engine::Engine& engine,
                                const std::vector<engine::SystemLanguage>* langs) {
  // Creating the component below runs onCreate, which calls Init again; the name is used up by
  // then, so the inner call stops here.
  if (!RunOnce::first(engine, kInitOnce)) return;
  if (instance) return;
  engine::SceneObject* o = engine.createObject("[MultilanguageText]");
  // Its creation step makes it the instance and keeps it across scene loads.
  MultilanguageManager* manager = o->addComponent<MultilanguageManager>();
  instance = manager;
  // langs is filled first because the preference step scans it; the texts come last, so a
  // first-run choice is made while data is still empty.
  manager->langs = langs ? *langs : DEFAULT_LANGS;
  manager->loadLenguagePreference();
  manager->loadData();
  const int stored = manager->LANG;
  // With no texts loaded the index is left alone, so a failed load does not overwrite the stored
  // choice. With two blocks, 0 and 1 pass and 2 is chosen again.
  if (!manager->data.empty() && (stored < 0 || stored >= manager->languageCount())) {
    engine.log().warning("Stored language " + std::to_string(stored) + " (settings key \"" +
                         std::string(LANG_KEY) + "\") names none of the " +
                         std::to_string(manager->languageCount()) +
                         " loaded languages; choosing again as on a first run");
    manager->chooseForFirstRun();
  }
}

void MultilanguageManager::onCreate() {
  if (!instance) {
    instance = this;
    Init(engine());
  } else if (instance.get() != this) {
    object().destroy();
  }
  object().markPersistent();
}

void MultilanguageManager::loadLenguagePreference() {
  engine::SettingsStore& settings = engine().settings();
  // has() tells a stored 0, which is a real choice, from no choice at all.
  if (settings.has(LANG_KEY)) {
    LANG = settings.getInt(LANG_KEY, 0);
    return;
  }
  chooseForFirstRun();
}

void MultilanguageManager::chooseForFirstRun() {
  engine::SettingsStore& settings = engine().settings();
  LANG = 0;
  const engine::SystemLanguage device = engine::deviceSystemLanguage(engine().config());
  // Entry 0 is never compared: it is the language of every device that matches no other.
  for (std::size_t i = 1; i < langs.size(); ++i) {
    // While data is empty any position is accepted; once texts are loaded the position needs a
    // block. With langs {English, Spanish} and a single block, a Spanish device fails 1 < 1 and
    // ends with 0.
    const bool loaded = data.empty() || i < data.size();
    if (device == langs[i] && loaded) {
      LANG = static_cast<int>(i);
      break;
    }
  }
  // Stored even when nothing matched, so the next run finds the key and does not ask the device
  // again.
  settings.setInt(LANG_KEY, LANG);
}

void MultilanguageManager::loadData() {
  for (const std::string_view path : kTextFiles) {
    // The first file found ends the search, even if parsing it yields no blocks.
    if (auto text = engine().resources().loadText(path, kXml)) {
      data = parseTexts(*text, path, engine().log());
      return;
    }
  }
  // Drops the texts of an earlier load, so that languageCount() is 0 and findText refuses any
  // index.
  data.clear();
  engine().log().error(
      "No language texts: neither Game/multilanguage-text.xml nor Model/multilanguage-text.xml "
      "is under the asset root; every text lookup gives nothing");
}

LanguageTexts MultilanguageManager::parseTexts(std::string_view xml, std::string_view sourceName,
                                               engine::Log& log) {
  const engine::XmlParseResult parsed = engine::parseXml(xml, sourceName);
  LanguageTexts blocks;
  if (!parsed.root) {
    log.error("Language texts not loaded: " + parsed.error);
    return blocks;
  }
  if (parsed.root->name != "languages") {
    log.error("Language texts \"" + std::string(sourceName) +
              "\" not loaded: the root element is <" + parsed.root->name + "> at line " +
              std::to_string(parsed.root->line) + ", it must be <languages>");
    return blocks;
  }
  for (const engine::XmlElement& block : parsed.root->children) {
    // Skipped elements take no index: a block's language is its position among the <language>
    // elements alone. An empty block still takes its place.
    if (block.name != "language") continue;
    auto& texts = blocks.emplace_back();
    for (const engine::XmlElement& text : block.children) {
      if (!texts.emplace(text.name, text.text).second) {
        log.error("Language texts \"" + std::string(sourceName) + "\" line " +
                  std::to_string(text.line) + ": the key \"" + text.name +
                  "\" is repeated in language block " + std::to_string(blocks.size() - 1) +
                  "; its first text is kept");
      }
    }
  }
  return blocks;
}

std::optional<std::string> MultilanguageManager::findText(std::string_view nameID) const {
  // LANG can lie outside data, for instance when a stored choice is read and no texts load, so it
  // is checked before it is used as an index.
  if (LANG < 0 || LANG >= languageCount()) return std::nullopt;
  const auto& texts = data[static_cast<std::size_t>(LANG)];
  const auto it = texts.find(nameID);
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

std::string MultilanguageManager::getText(std::string_view nameID) const {
  if (auto text = findText(nameID)) return *text;
  engine().log().error("No text \"" + std::string(nameID) + "\" in language " +
                       std::to_string(LANG) + " of the language texts; add it to every block");
  return {};
}

void MultilanguageManager::render(MultilanguageText& mt) const {
  if (auto text = findText(mt.nameID)) {
    mt.updateText(*text);
    return;
  }
  engine().log().error("No text \"" + mt.nameID + "\" in language " + std::to_string(LANG) +
                       " of the language texts: \"" + mt.object().path() +
                       "\" keeps its text; add the key to every block");
}

// Nothing checks for a duplicate: a component added twice is held and rendered twice, and one
// removal erases both handles.
void MultilanguageManager::addMultilanguageText(MultilanguageText& mt) {
  // Registered even without a text now, so that it follows later changes.
  render(mt);
  multilanguageTexts.push_back(engine::Handle<MultilanguageText>(&mt));
}

void MultilanguageManager::removeMultilanguageText(MultilanguageText& mt) {
  // Also sweeps out handles whose component is gone.
  std::erase_if(multilanguageTexts, [&](const auto& h) { return h.get() == &mt || !h; });
}

void MultilanguageManager::changeLanguage(int lang) {
  if (lang < 0 || lang >= languageCount()) {
    engine().log().error("changeLanguage(" + std::to_string(lang) +
                         ") refused: " + std::to_string(languageCount()) +
                         " languages are loaded; the language stays " + std::to_string(LANG));
    return;
  }
  // Reached only with a valid index. LANG must change before the loop, because render looks texts
  // up through it.
  engine().settings().setInt(LANG_KEY, lang);
  LANG = lang;
  std::erase_if(multilanguageTexts, [](const auto& h) { return !h; });
  // The loop walks a copy, so a component added or removed during a render cannot invalidate its
  // iterators; each handle is tested again in case its component has gone meanwhile.
  const auto texts = multilanguageTexts;
  for (const auto& h : texts) {
    if (MultilanguageText* mt = h.get()) render(*mt);
  }
}

}  // namespace game

namespace game {

void MultilanguageManager::registerType(engine::TypeRegistry& types) {
  using T = MultilanguageManager;
  types.add<T>("MultilanguageManager")
      .operation("changeLanguage", &T::changeLanguage)
      .operation("loadLenguagePreference", &T::loadLenguagePreference)
      .operation("loadData", &T::loadData);
}

}  // namespace game
