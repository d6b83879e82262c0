#pragma once

#include "engine/core/math/color.h"
#include "engine/render/world_renderer.h"
#include "engine/skeleton/skeleton_host.h"
#include "engine/skeleton/skeleton_mesh.h"

namespace engine {

/// Plays a skeleton in the world and draws it with its object's placement (one skeleton
/// unit is one world unit). It plays animationName on track 0 from its creation and
/// advances on game time in its per-frame step; a bone rig on the same object adjusts the
/// pose in the late step, before the cameras draw.
class SkeletalAnimation : public WorldRenderer, public SkeletonHost {
 public:
  SkeletalAnimation() : SkeletonHost(*this, "SkeletalAnimation") {}

  /// Multiplies every slot's colour.
  Color color = Color::white();

  void setColor(Color c) { color = c; }

  void collect(DrawList& list, const Camera& camera) override;
  Bounds bounds() const override;
  void describe(nlohmann::json& out) const override;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  Affine2 skeletonToWorld() const;

  SkeletonMesh mesh_;
};

}  // namespace engine
