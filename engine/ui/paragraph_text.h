#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/asset_cache.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"
#include "engine/core/math/rect.h"
#include "engine/render/font.h"
#include "engine/render/text_renderer.h"

namespace engine {

class UiLabel;

/// Long text (a privacy policy, say) shown as wrapped UiLabel children stacked from the top
/// of its own rectangle, whose height then follows the text: put it on the content of a
/// ScrollView. Paragraphs are the text's lines ('\n'); empty lines only add space. A long
/// paragraph is cut into pieces of at most kPieceBytes at spaces (a run without spaces every
/// kUnbrokenBytes), one label each, so that no texture holds more than a piece. The pieces
/// are laid out kLayoutBytesPerFrame at a time, the first ones at once and the rest in the
/// frames that follow, so no frame measures more than that; and within a ScrollView only the
/// pieces near its viewport (a viewport's height above and below) are active, the others
/// holding no texture. The labels are laid out again when the rectangle's width changes.
class ParagraphText : public Component {
 public:
  static constexpr std::size_t kPieceBytes = 1024;
  static constexpr std::size_t kUnbrokenBytes = 48;
  static constexpr std::size_t kLayoutBytesPerFrame = 4 * 1024;

  float fontSize = 36;
  /// Space between paragraphs, in UI units.
  float paragraphSpacing = 18;
  Color color = Color::white();
  TextAlignment alignment = TextAlignment::TopLeft;
  AssetRef<Font> font;

  /// Replaces the paragraphs (the labels of the old text are destroyed).
  void setText(std::string text);
  const std::string& text() const { return text_; }
  /// The labels made so far, top first (inactive ones included).
  std::vector<UiLabel*> labels() const;
  /// The height the pieces laid out so far take, in UI units.
  float contentHeight() const { return height_; }
  /// True once every piece is laid out at the current width.
  bool laidOut() const { return laidOut_ == pieces_.size(); }

  void describe(nlohmann::json& out) const override;

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  struct Piece {
    std::string text;
    bool startsParagraph = true;
    float top = 0;
    float height = 0;
  };

  void layOutSome();
  void showNearTheViewport();
  SceneObject* pieceObject(std::size_t index);
  const Font* resolveFont();

  std::string text_;
  std::vector<Piece> pieces_;
  std::vector<Handle<SceneObject>> objects_;
  std::size_t laidOut_ = 0;
  float laidOutWidth_ = -1;
  float height_ = 0;
  bool reportedNoFont_ = false;
};

/// Cuts a paragraph into display pieces: at most maxBytes each, at the last space before the
/// limit, and any run without spaces broken into lines of at most unbrokenBytes, never inside
/// a UTF-8 character. The pieces joined (less the inserted line breaks) give the paragraph.
std::vector<std::string> cutParagraph(std::string_view paragraph, std::size_t maxBytes,
                                      std::size_t unbrokenBytes);

}  // namespace engine
