#pragma once

#include <memory>
#include <string>

#include "engine/core/asset_cache.h"
#include "engine/skeleton/skeleton_host.h"
#include "engine/skeleton/skeleton_mesh.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

/// Plays a skeleton inside a canvas and draws it in the UI pass, in screen pixels: the
/// skeleton's origin sits at the element's pivot and one skeleton unit is pixelsPerUnit UI
/// units. Same animation controls as SkeletalAnimation; the graphic's colour tints it.
class SkeletonGraphic : public UiGraphic, public SkeletonHost {
 public:
  AssetRef<SkeletonData> skeletonData;
  std::string animationName;
  bool loop = true;
  float timeScale = 1;
  float pixelsPerUnit = 100;

  AnimationState& state();
  Skeleton& skeleton();
  /// Track 0 with this component's loop flag; an unknown name logs and keeps the current.
  void setAnimation(std::string name);
  std::string currentAnimation() const { return player_.currentName(); }
  void setSkeletonData(std::shared_ptr<SkeletonData> data, std::string path = {});

  void collect(DrawList& list, const DrawSortKey& key) override;
  void describe(nlohmann::json& out) const override;

  Skeleton& hostedSkeleton() override { return skeleton(); }
  float localUnitsPerSkeletonUnit() const override { return pixelsPerUnit; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void ensurePlayer();

  SkeletonPlayer player_;
  SkeletonMesh mesh_;
};

}  // namespace engine
