/*
 * Splits a screenshot argument into a game time and a file path, rejecting malformed text with
 * nullopt.
 */
#include "engine/render/screenshot_request.h"

#include <cmath>
#include "engine/core/std_compat.h"

namespace engine {

std::optional<ScreenshotRequest> parseScreenshotAt(std::string_view text) {
  // The first colon splits, so "2.5:C:/a.png" gives 2.5 and "C:/a.png".
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) {
    return std::nullopt;
  }
  double seconds = 0;
  const char* first = text.data();
  const char* last = text.data() + colon;
  const auto [end, ec] = engine::fromChars(first, last, seconds);
  // Stopping before the colon, as in "1x:a.png", is refused.
  if (ec != std::errc{} || end != last || !std::isfinite(seconds) || seconds < 0) {
    return std::nullopt;
  }
  return ScreenshotRequest{seconds, std::filesystem::path(std::string(text.substr(colon + 1)))};
}

}  // namespace engine
