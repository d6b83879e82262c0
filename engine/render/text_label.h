#pragma once

#include <memory>
#include <string>

#include "engine/core/asset_cache.h"
#include "engine/core/math/color.h"
#include "engine/render/label_text.h"
#include "engine/render/world_renderer.h"

namespace engine {

/// Text placed in the world at its object's position, rotation and scale.
/// fontSize is the font size (em) in design pixels, 100 to a world unit: 50 is about half a
/// unit of cap-to-descender height. The text is re-rendered only when text, font, size, alignment
/// or wrap width change; colour is applied when drawing. No font set: the "fonts/DejaVuSans" asset
/// is used.
class TextLabel : public WorldRenderer, public LabelText {
 public:
  Color color = Color::white();
  /// Wrap width in world units; 0 breaks only at '\n'.
  float maxWidth = 0;

  void setColor(Color c) { color = c; }

  void collect(DrawList& list, const Camera& camera) override;
  Bounds bounds() const override;
  /// The rendered text, refreshed if the text changed (null texture for empty text).
  const TextImage& image() const;
  void describe(nlohmann::json& out) const override;

 protected:
  /// The default font is set as the label goes live, so that the scene reads the same
  /// whether its frames are drawn or not.
  void onEnable() override;

 private:
  /// The font, the default one when none is set; null (reported once) when there is none.
  const Font* resolveFont() const;
  bool localRect(Vec2& origin, Vec2& size) const;
  mutable TextImage image_;
  mutable std::string renderedText_;
  mutable float renderedSize_ = -1;
  mutable float renderedWidth_ = -1;
  mutable const Font* renderedFont_ = nullptr;
  mutable TextAlignment renderedAlignment_ = TextAlignment::MiddleCenter;
  mutable bool reportedNoFont_ = false;
};

}  // namespace engine
