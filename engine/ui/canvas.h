#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math/vec2.h"

namespace engine {

class RectTransform;

/// How a reference resolution scales the canvas: a blend of the width and height ratios
/// (matchWidthOrHeight), the smaller of the two (Expand: the whole reference layout stays on
/// the screen, as it does for a camera that always shows the whole design), or the larger
/// (Shrink: the layout covers the screen).
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

/// The root of a screen-space UI: its RectTransform covers the screen (one unit a pixel,
/// origin bottom-left) and its elements draw over the cameras, canvases ordered by sorting
/// layer, then sortingOrder. With a reference resolution the canvas scales its elements
/// so that a layout made for that resolution fits the screen, matching the width (0), the
/// height (1) or a blend; without one (0, 0) a UI unit is a screen pixel.
class Canvas final : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Vec2 referenceResolution{0, 0};
  float matchWidthOrHeight = 0;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

  void setSortingLayerName(std::string name) { sortingLayerName = std::move(name); }
  void setSortingOrder(int order) { sortingOrder = order; }

  /// Screen pixels per UI unit.
  float scaleFactor() const;
  /// True unless another canvas sits above it; only root canvases follow the screen.
  bool isRootCanvas() const;
  /// Places the canvas's RectTransform over the screen.
  void fitToScreen(RectTransform& rect) const;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
