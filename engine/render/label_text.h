#pragma once

#include <string>

#include "engine/core/asset_cache.h"
#include "engine/render/font.h"
#include "engine/render/text_renderer.h"

namespace engine {

/// The text, size, alignment and font that both text labels have: TextLabel in the world and
/// UiLabel in a canvas. No font set: the "fonts/DejaVuSans" asset is used.
struct LabelText {
  std::string text;
  float fontSize = 36;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  AssetRef<Font> font;

  void setText(std::string t) { text = std::move(t); }
};

}  // namespace engine
