#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// A screenshot to take at a moment of game time.
struct ScreenshotRequest {
  double atSeconds = 0;
  std::filesystem::path file;
};

/// Parses "SECONDS:FILE.png" as given to --screenshot-at; nullopt when the seconds are not a
/// non-negative number or the file is empty.
std::optional<ScreenshotRequest> parseScreenshotAt(std::string_view text);

}  // namespace engine
