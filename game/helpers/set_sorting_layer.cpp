/*
 * Finds the renderer to place, then gives it the configured layer name and order. Starting the
 * component runs the same path as calling SetLayer by hand.
 */
#include "game/helpers/set_sorting_layer.h"

#include "engine/core/engine.h"
#include "engine/render/sorting_layers.h"

namespace game {

void SetSortingLayer::onStart() {
  SetLayer();
}

void SetSortingLayer::SetLayer() {
  // A renderer found here is kept in the handle, so later calls use it without another search.
  if (!MyRenderer) MyRenderer = getComponent<engine::WorldRenderer>();
  if (!MyRenderer) {
    engine().log().error("SetSortingLayer on \"" + object().path() +
                         "\": there is no renderer to place; set MyRenderer or add a renderer "
                         "to this object");
    return;
  }
  const engine::SortingLayers* layers = engine().service<engine::SortingLayers>();
  // An unlisted layer only causes a warning; the name is still applied below. Without a
  // SortingLayers service the test is skipped.
  if (layers && !layers->contains(MySortingLayer)) {
    engine().log().warning("SetSortingLayer on \"" + object().path() + "\": sorting layer \"" +
                           MySortingLayer +
                           "\" is not in the project's list; add it to "
                           "assets/sorting_layers.json or set MySortingLayer to a listed one");
  }
  MyRenderer->setSortingLayerName(MySortingLayer);
  MyRenderer->setOrderInLayer(MySortingOrderInLayer);
}

}  // namespace game
