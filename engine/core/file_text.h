#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// What reading a text file gave: the text, or why there is none.
struct FileText {
  std::optional<std::string> text;
  /// True when nothing exists at the path (callers often treat that as "empty", not a fault).
  bool missing = false;
  /// One phrase for a log line when there is no text: "it is a folder, not a regular file".
  std::string error;
};

/// Reads a whole regular file of at most maxBytes. Anything else (a folder, a FIFO, a
/// device, a link to one) is refused without reading from it, so a FIFO cannot block the
/// caller and /dev/zero cannot exhaust memory.
FileText readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
