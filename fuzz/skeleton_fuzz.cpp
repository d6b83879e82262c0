// Skeleton files: parsed, and when they read, posed through every animation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/skeleton_data_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto json = engine::parseJson(text, error);
  if (!json) return 0;
  try {
    auto skeleton = engine::parseSkeletonData(*json, "fuzz");
    for (const engine::Animation& a : skeleton->animations) {
      (void)skeleton->mixSeconds(a.name, a.name);
    }
  } catch (const engine::SkeletonDataError&) {
    // A refusal is the reader doing its job.
  }
  return 0;
}
