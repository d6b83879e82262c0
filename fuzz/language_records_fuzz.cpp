// The localized strings and sounds files (assets/Game/multilanguage-strings.json and
// -sounds.json) and the GameJSON wrapper, each read from the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "game/model/game_json.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Log log;
  (void)game::MultilanguageStrings::parse(text, "fuzz/strings", log);
  (void)game::MultilanguageSounds::parse(text, "fuzz/sounds", log);
  (void)game::GameJSON<game::GroupStringsJsonArray>::parse(text, "fuzz/game-json", log);
  return 0;
}
