// The app configuration (assets/config.json): read, then every key asked in every form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/app_config.h"
#include "engine/core/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  engine::AppConfig config(log);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  config.loadJsonText(text, "config.json");
  std::string error;
  // The keys come from a second parse of the same text, so each getter also meets values of types
  // other than its own. Text that does not parse to an object skips the getters but still reaches
  // the override below.
  if (auto json = engine::parseJson(text, error); json && json->is_object()) {
    for (const auto& [key, value] : json->items()) {
      (void)config.getString(key);
      (void)config.getNumber(key, 0);
      (void)config.getInt(key, 0);
      (void)config.getBool(key, false);
    }
  }
  // substr stops at the end of shorter input, and an empty text gives an empty override.
  config.applyOverride(std::string(text.substr(0, 64)));
  return 0;
}
