#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/stable_sort_in_place.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

int canvasLayerIndex(Engine& engine, const Canvas& canvas) {
  SortingLayers* layers = engine.service<SortingLayers>();
  return layers ? layers->index(canvas.sortingLayerName) : 0;
}

namespace {

// Depth first over active objects, as getComponentsInChildren walks, without its vectors.
void findRootCanvases(SceneObject& o, std::vector<Canvas*>& out) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) {
    auto* canvas = componentAs<Canvas>(c.get());
    if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
  }
  for (const auto& child : o.children()) findRootCanvases(*child, out);
}

int depthOf(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

std::size_t indexAmongSiblings(const SceneObject& o) {
  const auto& siblings = o.parent()->children();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &o) return i;
  }
  return siblings.size();
}

std::size_t rootRank(const Engine& engine, const SceneObject& root) {
  std::size_t rank = 0;
  std::size_t found = 0;
  bool seen = false;
  engine.forEachRoot([&](SceneObject& r) {
    if (!seen && &r == &root) {
      found = rank;
      seen = true;
    }
    ++rank;
  });
  return seen ? found : rank;
}

// True when a depth-first walk of the loaded scenes (roots in scene order, parents before
// children, siblings in order) reaches a before b.
bool walksBefore(const Engine& engine, const SceneObject* a, const SceneObject* b) {
  int da = depthOf(*a);
  int db = depthOf(*b);
  for (; da > db; --da) {
    a = a->parent();
    if (a == b) return false;  // b is above a
  }
  for (; db > da; --db) {
    b = b->parent();
    if (b == a) return true;
  }
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  if (a == b) return false;
  if (a->parent()) return indexAmongSiblings(*a) < indexAmongSiblings(*b);
  return rootRank(engine, *a) < rootRank(engine, *b);
}

}  // namespace

void rootCanvasesInDrawOrder(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  if (const auto* registry = engine.service<CanvasRegistry>()) {
    for (Canvas* c : registry->canvases()) {
      if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // In the order a walk of the scenes finds them, as the ties below keep it.
    stableSortInPlace(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
      return walksBefore(engine, &a->object(), &b->object());
    });
  } else {
    engine.forEachRoot([&](SceneObject& root) { findRootCanvases(root, out); });
  }
  // Stable: ties keep the order they were found in.
  stableSortInPlace(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) {
    const int la = canvasLayerIndex(engine, *a);
    const int lb = canvasLayerIndex(engine, *b);
    if (la != lb) return la < lb;
    return a->sortingOrder < b->sortingOrder;
  });
}

std::vector<Canvas*> rootCanvasesInDrawOrder(Engine& engine) {
  std::vector<Canvas*> out;
  rootCanvasesInDrawOrder(engine, out);
  return out;
}

namespace {

// parentBox is the parent's rectangle, handed down so that no element looks up the chain
// above it; empty under a parent without a RectTransform.
void layoutSubtree(SceneObject& o, const Rect& parentBox) {
  if (!o.activeSelf()) return;
  // One pass over the components finds what getComponent would: the first of each kind.
  const RectTransform* rt = nullptr;
  GridLayout* grid = nullptr;
  const Canvas* canvas = nullptr;
  for (const auto& c : o.components()) {
    if (c->isDoomed()) continue;
    Component* p = c.get();
    if (!rt) {
      if (const auto* r = componentAs<RectTransform>(p)) {
        rt = r;
        continue;
      }
    }
    if (!grid) {
      if (auto* g = componentAs<GridLayout>(p)) {
        grid = g;
        continue;
      }
    }
    if (!canvas) canvas = componentAs<Canvas>(p);
  }
  if (rt) rt->syncWithin(parentBox, canvas);
  if (grid && grid->enabled()) grid->layout();
  // After the grid, which may resize this element to fit its cells.
  const Rect box = rt ? rt->rectWithin(parentBox) : Rect{};
  for (const auto& child : o.children()) layoutSubtree(*child, box);
}

void walkSubtree(SceneObject& o, const UiWalk& walk) {
  if (!o.activeSelf() || o.isDoomed()) return;
  const Mask* mask = o.getComponent<Mask>();
  const RectTransform* rt = o.getComponent<RectTransform>();
  const bool masking = mask && mask->enabled() && rt;
  if (masking && walk.enterMask && !walk.enterMask(*rt)) return;
  if (walk.graphic && (!masking || mask->showMaskGraphic)) {
    // Indexed: a graphic's collect may add components to this object.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      auto* g = dynamic_cast<UiGraphic*>(o.components()[i].get());
      if (g && g->enabled()) walk.graphic(*g);
    }
  }
  for (const auto& child : o.children()) walkSubtree(*child, walk);
  if (masking && walk.leaveMask) walk.leaveMask();
}

}  // namespace

void updateUiLayout(const std::vector<Canvas*>& canvases) {
  for (Canvas* c : canvases) {
    const SceneObject* parent = c->object().parent();
    const RectTransform* above = parent ? parent->getComponent<RectTransform>() : nullptr;
    layoutSubtree(c->object(), above ? above->rect() : Rect{});
  }
}

void walkUi(SceneObject& canvasObject, const UiWalk& walk) {
  walkSubtree(canvasObject, walk);
}

}  // namespace engine
