#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

int canvasLayerIndex(Engine& engine, const Canvas& canvas) {
  SortingLayers* layers = engine.service<SortingLayers>();
  return layers ? layers->index(canvas.sortingLayerName) : 0;
}

std::vector<Canvas*> rootCanvasesInDrawOrder(Engine& engine) {
  std::vector<Canvas*> found;
  engine.forEachRoot([&](SceneObject& root) {
    for (Canvas* c : root.getComponentsInChildren<Canvas>(false)) {
      if (c->isActiveAndEnabled() && c->isRootCanvas()) found.push_back(c);
    }
  });
  std::vector<std::tuple<int, int, std::size_t, Canvas*>> keyed;
  for (std::size_t i = 0; i < found.size(); ++i) {
    keyed.emplace_back(canvasLayerIndex(engine, *found[i]), found[i]->sortingOrder, i, found[i]);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<Canvas*> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(std::get<3>(k));
  return out;
}

namespace {

void layoutSubtree(SceneObject& o) {
  if (!o.activeSelf()) return;
  if (const auto* rt = o.getComponent<RectTransform>()) rt->syncSelf();
  if (auto* grid = o.getComponent<GridLayout>(); grid && grid->enabled()) grid->layout();
  for (const auto& child : o.children()) layoutSubtree(*child);
}

void walkSubtree(SceneObject& o, const UiWalk& walk) {
  if (!o.activeSelf() || o.isDoomed()) return;
  const Mask* mask = o.getComponent<Mask>();
  const RectTransform* rt = o.getComponent<RectTransform>();
  const bool masking = mask && mask->enabled() && rt;
  if (masking && walk.enterMask && !walk.enterMask(*rt)) return;
  if (walk.graphic && (!masking || mask->showMaskGraphic)) {
    for (UiGraphic* g : o.getComponents<UiGraphic>()) {
      if (g->enabled()) walk.graphic(*g);
    }
  }
  for (const auto& child : o.children()) walkSubtree(*child, walk);
  if (masking && walk.leaveMask) walk.leaveMask();
}

}  // namespace

void updateUiLayout(const std::vector<Canvas*>& canvases) {
  for (Canvas* c : canvases) layoutSubtree(c->object());
}

void walkUi(SceneObject& canvasObject, const UiWalk& walk) {
  walkSubtree(canvasObject, walk);
}

}  // namespace engine
