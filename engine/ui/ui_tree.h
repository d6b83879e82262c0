#pragma once

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class RectTransform;
class SceneObject;
class UiGraphic;

/// The active root canvases of the loaded scenes in drawing order: by sorting layer, then
/// sortingOrder, then the order they were found in (roots in scene order, depth first).
std::vector<Canvas*> rootCanvasesInDrawOrder(Engine& engine);
/// The same into out, whose memory is reused from frame to frame.
void rootCanvasesInDrawOrder(Engine& engine, std::vector<Canvas*>& out);
/// The sorting layer index of a canvas (0 without a SortingLayers service).
int canvasLayerIndex(Engine& engine, const Canvas& canvas);

/// Lays out every active grid and brings every RectTransform under the canvases up to
/// date, parents before children.
void updateUiLayout(const std::vector<Canvas*>& canvases);

/// Callbacks of a walk through a canvas in drawing order (parents, then children in
/// sibling order, so later siblings are on top).
struct UiWalk {
  /// A mask's subtree starts; false skips the subtree (its own graphic included).
  std::function<bool(const RectTransform& maskRect)> enterMask;
  std::function<void()> leaveMask;
  std::function<void(UiGraphic& graphic)> graphic;
};
/// Walks the active part of a canvas's tree; only active, enabled graphics are visited.
void walkUi(SceneObject& canvasObject, const UiWalk& walk);

}  // namespace engine
