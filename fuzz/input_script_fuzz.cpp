// Input scripts: parsed line by line, then played into a headless engine for a few
// frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/input_script.h"
#include "engine/platform/input_script_player.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& e = kestro_fuzz::fuzzEngine();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Log quiet;
  engine::InputScript script = engine::InputScript::parse(text, "fuzz.input", quiet);
  for (engine::InputAction& a : script.actions) a.atSeconds = 0;  // all due at once
  if (auto* player = e.service<engine::InputScriptPlayer>()) {
    player->play(std::move(script));
    e.runFrames(2);
  }
  return 0;
}
