#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/multilanguage_records.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace game {

/// The app's localized strings, by group id and position, answered in the language the
/// language manager holds at the moment of the lookup. Read once from the strings file
/// ("Game/multilanguage-strings", else "Model/multilanguage-strings"). One table per run,
/// kept by the engine.
class MultilanguageStrings {
 public:
  /// The run's table, or null before Init or when its file could not be read.
  static MultilanguageStrings* instance(engine::Engine& engine);
  /// Creates the table unless there is one.
  static void Init(engine::Engine& engine);

  /// Reads a strings file; nullopt and a logged error when it does not fit.
  static std::optional<MultilanguagesStringJsonFrame> parse(std::string_view text,
                                                            std::string_view sourceName,
                                                            engine::Log& log);

  MultilanguageStrings(engine::Engine& engine, std::string dataText,
                       MultilanguagesStringJsonFrame json);

  /// The string at `index` of group `name` in the current language; "" and a logged error
  /// when the language, the group or the index is not there.
  std::string getText(std::string_view name, int index);

 private:
  /// The group's position among the current language's groups, or -1.
  int getGroupID(std::string_view name) const;

  engine::Engine& engine_;
  std::string dataText;
  MultilanguagesStringJsonFrame json;
  const LanguageStringJsonFrame* textData = nullptr;
};

}  // namespace game
