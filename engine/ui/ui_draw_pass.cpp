#include "engine/ui/ui_draw_pass.h"

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void drawUi(Engine& engine, DrawList& list) {
  const std::vector<Canvas*> canvases = rootCanvasesInDrawOrder(engine);
  updateUiLayout(canvases);
  for (Canvas* canvas : canvases) {
    const DrawSortKey key{canvasLayerIndex(engine, *canvas), canvas->sortingOrder, 0};
    UiWalk walk;
    walk.enterMask = [&](const RectTransform& mask) {
      list.pushClip(mask.worldRect());
      return true;
    };
    walk.leaveMask = [&] { list.popClip(); };
    walk.graphic = [&](UiGraphic& g) {
      engine.runGuarded(g, "collect", [&] { g.collect(list, key); });
    };
    walkUi(canvas->object(), walk);
  }
}

}  // namespace engine
