// The analytics lines kept on the device (analytics-outbox.jsonl): every line the reader
// keeps reads back, once written again, as the same event.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/analytics_event.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int rejected = 0;
  std::string firstFault;
  for (const std::string& line : engine::validAnalyticsLines(text, &rejected, &firstFault)) {
    const auto event = engine::parseAnalyticsLine(line);
    if (!event) __builtin_trap();
    const auto again = engine::parseAnalyticsLine(engine::toJsonLine(*event));
    if (!again || !(*again == *event)) __builtin_trap();
  }
  if ((rejected > 0) == firstFault.empty()) __builtin_trap();
  std::string error;
  (void)engine::parseAnalyticsLine(text, &error);
  return 0;
}
