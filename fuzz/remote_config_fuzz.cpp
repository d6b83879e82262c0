// The remote configuration a server answers: a JSON object of strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/remote_config_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto values = engine::parseRemoteConfigValues(body, why);
  // Exactly one of the values and a reason, and the values within their bounds.
  if (values.has_value() == !why.empty()) __builtin_trap();
  if (values && values->size() > engine::kMaxRemoteConfigKeys) __builtin_trap();
  return 0;
}
