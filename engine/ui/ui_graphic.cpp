/*
 * Finds the RectTransform a graphic draws over, and adds one on creation if the object has none.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* UiGraphic::rectTransform() const {
  return getComponent<RectTransform>();
}

void UiGraphic::onCreate() {
  if (!rectTransform()) object().addComponent<RectTransform>();
}

}  // namespace engine
