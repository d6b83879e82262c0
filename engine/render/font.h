#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct _TTF_Font;

namespace engine {

/// A TrueType font file, opened through SDL_ttf at each pixel size asked for (sizes are
/// cached). Loaded from assets as "fonts/Name" (.ttf or .otf). Keeps SDL_ttf initialised
/// while it lives. Main thread only.
class Font {
 public:
  /// Null (nothing logged) when the file cannot be opened; callers log with context.
  static std::shared_ptr<Font> open(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The SDL_ttf font at a pixel size (1..1000), or null when it cannot be opened.
  _TTF_Font* atSize(int pixelSize) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  explicit Font(std::filesystem::path file);
  std::filesystem::path file_;
  mutable std::map<int, _TTF_Font*> sizes_;
};

}  // namespace engine
