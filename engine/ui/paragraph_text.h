#pragma once

#include <string>
#include <vector>

#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"
#include "engine/render/font.h"
#include "engine/render/text_renderer.h"

namespace engine {

class UiLabel;

/// Long text (a privacy policy, say) shown as one wrapped UiLabel child per paragraph,
/// stacked from the top of its own rectangle, whose height then follows the text: put it on
/// the content of a ScrollView. No texture ever holds more than one paragraph. Paragraphs
/// are the text's lines ('\n'); empty lines only add space. The labels are laid out again
/// when the rectangle's width changes.
class ParagraphText : public Component {
 public:
  float fontSize = 36;
  /// Space between paragraphs, in UI units.
  float paragraphSpacing = 18;
  Color color = Color::white();
  TextAlignment alignment = TextAlignment::TopLeft;
  AssetRef<Font> font;

  /// Replaces the paragraphs (the labels of the old text are destroyed).
  void setText(std::string text);
  const std::string& text() const { return text_; }
  /// The labels now shown, top first.
  std::vector<UiLabel*> labels() const;
  /// The height the paragraphs take, in UI units.
  float contentHeight() const { return height_; }

  void describe(nlohmann::json& out) const override;

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  void rebuild();
  void layout();
  const Font* resolveFont();

  std::string text_;
  std::vector<Handle<SceneObject>> paragraphs_;
  float laidOutWidth_ = -1;
  float height_ = 0;
  bool reportedNoFont_ = false;
};

}  // namespace engine
