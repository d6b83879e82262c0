#pragma once

#include <string>

#include "engine/core/asset_cache.h"
#include "engine/render/label_text.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

/// Text drawn inside its rectangle, aligned within it, tinted by its colour. fontSize is
/// the line height in UI units; the text wraps at the rectangle's width when wrap is on.
/// It is re-rendered only when text, font, size, alignment or width change. No font set:
/// the "fonts/DejaVuSans" asset is used. Labels are not hit-test targets unless asked.
class UiLabel : public UiGraphic, public LabelText {
 public:
  UiLabel() { raycastTarget = false; }

  bool wrap = false;

  void collect(DrawList& list, const DrawSortKey& key) override;
  void describe(nlohmann::json& out) const override;

 protected:
  /// The default font is set as the label goes live, so that the scene reads the same
  /// whether its frames are drawn or not.
  void onEnable() override;
  /// An inactive label holds no texture: a long text of many labels costs only the
  /// memory of the ones shown.
  void onDisable() override;

 private:
  /// Sets the default font when none is set; false (reported once) when there is none.
  bool resolveFont();

  TextImage image_;
  std::string renderedText_;
  int renderedPixels_ = -1;
  int renderedWrap_ = -1;
  TextAlignment renderedAlignment_ = TextAlignment::MiddleCenter;
  const Font* renderedFont_ = nullptr;
  bool reportedNoFont_ = false;
};

}  // namespace engine
