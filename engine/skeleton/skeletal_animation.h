#pragma once

#include <memory>
#include <string>

#include "engine/core/asset_cache.h"
#include "engine/core/math/color.h"
#include "engine/render/world_renderer.h"
#include "engine/skeleton/skeleton_host.h"
#include "engine/skeleton/skeleton_mesh.h"
#include "engine/skeleton/skeleton_player.h"

namespace engine {

/// Plays a skeleton in the world and draws it with its object's placement (one skeleton
/// unit is one world unit). It plays animationName on track 0 from its creation and
/// advances on game time in its per-frame step; a bone rig on the same object adjusts the
/// pose in the late step, before the cameras draw.
class SkeletalAnimation : public WorldRenderer, public SkeletonHost {
 public:
  AssetRef<SkeletonData> skeletonData;
  /// The animation played from creation; empty plays none.
  std::string animationName;
  /// Whether setAnimation(name) and the first animation loop.
  bool loop = true;
  float timeScale = 1;
  /// Multiplies every slot's colour.
  Color color = Color::white();

  /// The animation state (made on first use, also before creation). Valid while the
  /// component lives; it is remade when skeletonData changes.
  AnimationState& state();
  Skeleton& skeleton();
  /// Sets the animation on track 0 with this component's loop flag; an unknown name logs an
  /// error and keeps the current one.
  void setAnimation(std::string name);
  /// Track 0's animation name, or "" when it plays none.
  std::string currentAnimation() const { return player_.currentName(); }
  void setSkeletonData(std::shared_ptr<SkeletonData> data, std::string path = {});
  void setColor(Color c) { color = c; }

  void collect(DrawList& list, const Camera& camera) override;
  Bounds bounds() const override;
  void describe(nlohmann::json& out) const override;

  Skeleton& hostedSkeleton() override { return skeleton(); }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void ensurePlayer();
  Affine2 skeletonToWorld() const;

  SkeletonPlayer player_;
  SkeletonMesh mesh_;
};

}  // namespace engine
