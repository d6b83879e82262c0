#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  /// Writes the sounds file's text to the log.
  void print() const;
  /// The folder the sounds file was found in: "Game/" or "Model/".
  const std::string& basePath() const { return sourcePath; }

 private:
  int getGroupID(std::string_view name) const;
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
