/*
 * Opens a TrueType font held in memory, one SDL_ttf handle per pixel size, made on first request
 * and reused until the font is destroyed.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

Font::Font(std::string bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

Font::~Font() {
  // The handles close first, because the last TTF_Quit shuts the library down.
  for (auto& [size, f] : sizes_) TTF_CloseFont(f);
  TTF_Quit();
}

std::shared_ptr<Font> Font::fromBytes(std::string bytes, std::string name) {
  // TTF_Init counts its calls; each Font pairs one with the TTF_Quit in its destructor.
  if (TTF_Init() != 0) return nullptr;
  std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
  // Opening one size now turns unreadable bytes into null here.
  if (!font->atSize(16)) return nullptr;
  return font;
}

TTF_Font* Font::atSize(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())),
                               1, pixelSize);
  if (f) sizes_[pixelSize] = f;
  return f;
}

}  // namespace engine
