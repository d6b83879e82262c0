// Scene files: any text is built into a scene or refused with one error; a scene that
// builds is loaded, run for a few frames and dumped, as the game would.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/scene_builder.h"
#include "engine/core/scene_dump.h"
#include "engine/core/scene_manager.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& e = kestro_fuzz::fuzzEngine();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto scene = engine::SceneBuilder(e).buildFromText(text, "Fuzz", -1, "scenes/Fuzz.json");
  if (scene) {
    std::string error;
    if (auto json = engine::parseJson(text, error)) {
      e.sceneManager().loadSceneFromJson(*json, "Fuzz");
      e.runFrames(3);
      (void)engine::dumpScenes(e).dump();
    }
  }
  return 0;
}
