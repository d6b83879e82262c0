#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

Font::Font(std::filesystem::path file) : file_(std::move(file)) {}

Font::~Font() {
  for (auto& [size, f] : sizes_) TTF_CloseFont(f);
  TTF_Quit();
}

std::shared_ptr<Font> Font::open(const std::filesystem::path& file) {
  // TTF_Init counts its calls; each Font pairs one with the TTF_Quit in its destructor.
  if (TTF_Init() != 0) return nullptr;
  std::shared_ptr<Font> font(new Font(file));
  if (!font->atSize(16)) return nullptr;
  return font;
}

TTF_Font* Font::atSize(int pixelSize) const {
  pixelSize = std::clamp(pixelSize, 1, 1000);
  if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file_.string().c_str(), pixelSize);
  if (f) sizes_[pixelSize] = f;
  return f;
}

}  // namespace engine
