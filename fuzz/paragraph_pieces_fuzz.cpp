// The pieces a long text (the privacy policy a server answers) is cut into for display,
// one line of it at a time, as ParagraphText cuts it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ui/paragraph_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  std::replace(line.begin(), line.end(), '\n', ' ');
  constexpr std::size_t kMax = engine::ParagraphText::kPieceBytes;
  constexpr std::size_t kRun = engine::ParagraphText::kUnbrokenBytes;
  std::string joined;
  for (const std::string& piece : engine::cutParagraph(line, kMax, kRun)) {
    std::size_t kept = 0;
    std::size_t run = 0;
    for (const char c : piece) {
      if (c == '\n') {
        run = 0;
        continue;
      }
      joined += c;
      ++kept;
      run = c == ' ' ? 0 : run + 1;
      // A run breaks at the first character that starts past the limit: at most a
      // character's three continuation bytes more.
      if (run > kRun + 3) __builtin_trap();
    }
    if (kept > kMax) __builtin_trap();
  }
  // Nothing is lost or added but the breaks of long runs.
  if (joined != line) __builtin_trap();
  return 0;
}
