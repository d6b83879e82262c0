#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/platform/system_language.h"

namespace engine {
class Engine;
class Log;
class TypeRegistry;
}  // namespace engine

namespace game {

class MultilanguageText;

/// The texts of every language: one table of key to text per language block, in the
/// order of the blocks.
using LanguageTexts = std::vector<std::map<std::string, std::string, std::less<>>>;

/// The app's language and its texts. Created once per run by Init on a persistent object
/// "[MultilanguageText]"; keeps the current language index, the texts of every language
/// read from the XML text file, and the text components that show them, which it re-renders
/// when the language changes.
class MultilanguageManager : public engine::Component {
 public:
  static constexpr int ENG = 0;
  static constexpr int SPA = 1;
  static constexpr int POR = 2;
  /// Settings key of the language the user chose (an int, the language index).
  static constexpr std::string_view LANG_KEY = "LENGUAGE";
  /// The device languages of English and Spanish, in that order.
  inline static const std::vector<engine::SystemLanguage> DEFAULT_LANGS{
      engine::SystemLanguage::English, engine::SystemLanguage::Spanish};
  inline static engine::Handle<MultilanguageManager> instance;

  /// The supported device languages; an entry's position is its language index.
  std::vector<engine::SystemLanguage> langs;
  /// Registered text components, in registration order.
  std::vector<engine::Handle<MultilanguageText>> multilanguageTexts;

  /// Creates the manager once per run; null langs means DEFAULT_LANGS.
  static void Init(engine::Engine& engine,
                   const std::vector<engine::SystemLanguage>* langs = nullptr);

  /// Chooses the current language: the stored choice, else the device's language.
  void loadLenguagePreference();
  /// Reads the XML text file ("Game/multilanguage-text", else "Model/multilanguage-text").
  void loadData();
  /// Reads a text file's language blocks. Faults are logged under sourceName: a document
  /// that is not XML or whose root is not "languages" gives no blocks; a key repeated in a
  /// block keeps its first text.
  static LanguageTexts parseTexts(std::string_view xml, std::string_view sourceName,
                                  engine::Log& log);

  /// Shows mt's text in the current language, then keeps it updated.
  void addMultilanguageText(MultilanguageText& mt);
  void removeMultilanguageText(MultilanguageText& mt);
  /// Shows mt's key in the current language; a key the language lacks is logged and the
  /// label keeps its text.
  void render(MultilanguageText& mt) const;
  /// Switches to a loaded language, stores the choice and re-renders every registered text.
  /// An index with no loaded language block is refused and logged; nothing changes.
  void changeLanguage(int lang);
  int language() const { return LANG; }
  /// Number of language blocks loaded.
  int languageCount() const { return static_cast<int>(data.size()); }
  /// The text of nameID in the current language, as written ("\n" pairs kept); "" and a
  /// logged error when it has none.
  std::string getText(std::string_view nameID) const;
  /// The same without logging; nullopt when the current language has no such key.
  std::optional<std::string> findText(std::string_view nameID) const;

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;

 private:
  void chooseForFirstRun();

  int LANG = 0;
  LanguageTexts data;
};

}  // namespace game
