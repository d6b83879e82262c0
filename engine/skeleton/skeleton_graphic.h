#pragma once

#include "engine/skeleton/skeleton_host.h"
#include "engine/skeleton/skeleton_mesh.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

/// Plays a skeleton inside a canvas and draws it in the UI pass, in screen pixels: the
/// skeleton's origin sits at the element's pivot and one skeleton unit is pixelsPerUnit UI
/// units. Same animation controls as SkeletalAnimation; the graphic's colour tints it.
class SkeletonGraphic : public UiGraphic, public SkeletonHost {
 public:
  SkeletonGraphic() : SkeletonHost(*this, "SkeletonGraphic") {}

  float pixelsPerUnit = 100;

  void collect(DrawList& list, const DrawSortKey& key) override;
  void describe(nlohmann::json& out) const override;

  float localUnitsPerSkeletonUnit() const override { return pixelsPerUnit; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  SkeletonMesh mesh_;
};

}  // namespace engine
