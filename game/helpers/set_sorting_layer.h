#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/world_renderer.h"

namespace game {

/// Puts a renderer on a sorting layer and an order within it, on its first frame and
/// whenever SetLayer is called.
class SetSortingLayer : public engine::Component {
 public:
  /// The renderer to place; when unset, the renderer of this object.
  engine::Handle<engine::WorldRenderer> MyRenderer;
  std::string MySortingLayer;
  int MySortingOrderInLayer = 0;

  void SetLayer();

 protected:
  void onStart() override;
};

}  // namespace game
