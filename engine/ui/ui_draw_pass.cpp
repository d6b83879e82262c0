/*
 * Lays out the root canvases, then walks each tree to fill the draw list. Both steps share the
 * caller's canvas list, so layoutUi must run before drawUi in a frame.
 */
#include "engine/ui/ui_draw_pass.h"

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void layoutUi(Engine& engine, std::vector<Canvas*>& canvases) {
  rootCanvasesInDrawOrder(engine, canvases);
  updateUiLayout(canvases);
}

void drawUi(Engine& engine, DrawList& list, const std::vector<Canvas*>& canvases) {
  // The callbacks hold one pointer each, small enough for std::function to keep inline.
  struct Pass {
    Engine* engine;
    DrawList* list;
    DrawSortKey key;
  } pass{&engine, &list, {}};
  UiWalk walk;
  walk.enterMask = [p = &pass](const RectTransform& mask) {
    // Each clip pushed here is popped by leaveMask, so the two must stay paired.
    p->list->pushClip(mask.worldRect());
    return true;
  };
  walk.leaveMask = [p = &pass] { p->list->popClip(); };
  walk.graphic = [p = &pass](UiGraphic& g) {
    p->engine->runGuarded(g, "collect", [&] { g.collect(*p->list, p->key); });
  };
  for (Canvas* canvas : canvases) {
    // The graphic callback reads the key through its Pass pointer, so it must be set before this
    // canvas is walked.
    pass.key = {canvasLayerIndex(engine, *canvas), canvas->sortingOrder, 0};
    walkUi(canvas->object(), walk);
  }
}

}  // namespace engine
