// The language texts file (assets/Game/multilanguage-text.xml): the XML reader, then the
// game's language blocks built on it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/xml_document.h"
#include "game/model/multilanguage_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::XmlParseResult parsed = engine::parseXml(text, "fuzz/texts");
  // Exactly one of a tree and a reason.
  if (parsed.root.has_value() == !parsed.error.empty()) __builtin_trap();
  engine::Log log;
  const game::LanguageTexts blocks =
      game::MultilanguageManager::parseTexts(text, "fuzz/texts", log);
  if (!parsed.root && !blocks.empty()) __builtin_trap();
  return 0;
}
