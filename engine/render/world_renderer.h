#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math/bounds.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class RenderService;

/// Base of every component the cameras draw. It is drawn while its object is active in
/// the hierarchy and it is enabled, by the cameras whose culling mask holds cullingLayer.
/// It registers with the RenderService while enabled; without one installed it is inert.
/// Subclasses that override onEnable, onDisable or onDestroy call the base first.
class WorldRenderer : public Component {
 public:
  /// A name from SortingLayers; unknown names draw on "Default" (logged once).
  std::string sortingLayerName = "Default";
  int orderInLayer = 0;
  /// The culling layer (0..31) camera masks test.
  int cullingLayer = 0;

  void setSortingLayerName(std::string name) { sortingLayerName = std::move(name); }
  void setOrderInLayer(int order) { orderInLayer = order; }
  void setCullingLayer(int layer) { cullingLayer = layer; }

  /// Adds this renderer's quads, in world units, to a camera pass.
  virtual void collect(DrawList& list, const Camera& camera) = 0;
  /// World-aligned box around what it draws, in world units; a point at the object's
  /// position when it draws nothing.
  virtual Bounds bounds() const;

  /// Sort key for this frame: the layer index, orderInLayer and the object's world z.
  DrawSortKey sortKey() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class RenderService;
  RenderService* service_ = nullptr;
  std::size_t serviceSlot_ = 0;
  // Resolved layer index for sortingLayerName as it was when resolved.
  mutable std::string resolvedName_;
  mutable int resolvedIndex_ = 0;
};

}  // namespace engine
