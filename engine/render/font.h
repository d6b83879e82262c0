#pragma once

#include <map>
#include <memory>
#include <string>

struct _TTF_Font;

namespace engine {

/// A TrueType font, held in memory and opened through SDL_ttf at each pixel size asked for
/// (sizes are cached). Loaded from assets as "fonts/Name" (.ttf or .otf). Keeps SDL_ttf
/// initialised while it lives. Main thread only.
class Font {
 public:
  /// Null (nothing logged) when the file cannot be opened; callers log with context.
  static std::shared_ptr<Font> fromBytes(std::string bytes, std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The SDL_ttf font at a pixel size (1..1000), or null when it cannot be opened.
  _TTF_Font* atSize(int pixelSize) const;
  /// Where the font came from, for log lines.
  const std::string& name() const { return name_; }

 private:
  Font(std::string bytes, std::string name);
  // SDL_ttf reads the font's tables from here for as long as a size is open.
  std::string bytes_;
  std::string name_;
  mutable std::map<int, _TTF_Font*> sizes_;
};

}  // namespace engine
