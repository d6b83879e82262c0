#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset_cache.h"
#include "game/model/multilanguage_records.h"

namespace engine {
class AudioClip;
class Engine;
class Log;
}  // namespace engine

namespace game {

/// The app's localized voice clips, by group id and position, answered in the language the
/// language manager holds at the moment of the lookup. The sounds file is read from
/// "Game/multilanguage-sounds", else "Model/multilanguage-sounds"; the folder it was found
/// in is the base of the clips, base + "MultilangSounds/" + "ENG" or "SPA" + "/" + name.
/// Every clip of both languages is loaded when the table is made. One table per run, kept by
/// the engine.
class MultilanguageSounds {
 public:
  static constexpr std::string_view PATH = "MultilangSounds/";
  static constexpr int AUDIO_INST_CORRECT = 0;
  static constexpr int AUDIO_INST_TRY_AGAIN = 1;
  static constexpr int AUDIO_INST_WELCOME = 2;

  static MultilanguageSounds* instance(engine::Engine& engine);
  /// Creates the table unless there is one.
  static void Init(engine::Engine& engine);
  /// Reads a sounds file; nullopt and a logged error when it does not fit.
  static std::optional<MultilanguageSoundJsonFrame> parse(std::string_view text,
                                                          std::string_view sourceName,
                                                          engine::Log& log);

  MultilanguageSounds(engine::Engine& engine, std::string sourcePath, std::string dataText,
                      MultilanguageSoundJsonFrame json);

  /// (Re)builds the clip table from the parsed file. A clip that cannot be loaded leaves its
  /// slot empty; a name that would leave its language folder is refused and logged.
  void loadSounds();
  /// The clip at `index` of group `name` in the current language; null for an empty slot,
  /// and null with a logged error when the group, the index or the language is not there.
  std::shared_ptr<engine::AudioClip> getSound(std::string_view name, int index) const;
  /// The same clip with its resource path; where the current language has none, the English
  /// clip, with a warning line. Empty when neither language has one (nothing logged, as for
  /// getSound) and, with a logged error, when the group or the index is not there.
  engine::AssetRef<engine::AudioClip> getSoundOrEnglish(std::string_view name, int index) const;
  /// Writes the sounds file's text to the log.
  void print() const;
  /// The folder the sounds file was found in: "Game/" or "Model/".
  const std::string& basePath() const { return sourcePath; }

 private:
  int getGroupID(std::string_view name) const;
  static int currentLanguage();
  /// The slot of a clip; null, with a logged error, for a group, language or index that is
  /// not in the table.
  const std::shared_ptr<engine::AudioClip>* slot(std::string_view name, int index, int lang) const;
  std::string clipPath(const std::string& entry, std::size_t language) const;

  inline static const std::array<std::string_view, 2> languages{"ENG", "SPA"};

  engine::Engine& engine_;
  std::string sourcePath;
  std::string dataText;
  MultilanguageSoundJsonFrame json;
  std::vector<std::string> hashKeys;
  /// [group][language][position]
  std::vector<std::array<std::vector<std::shared_ptr<engine::AudioClip>>, 2>> sounds;
  std::size_t largestGroup_ = 0;
};

}  // namespace game
