#pragma once

#include <memory>
#include <string>

#include "engine/core/asset_cache.h"
#include "engine/core/time.h"
#include "engine/skeleton/skeleton_player.h"

namespace engine {

class Component;

/// What a component that plays a skeleton has, whether it draws in the world
/// (SkeletalAnimation) or in the UI (SkeletonGraphic): the skeleton data, the animation
/// controls and the player. The bone rig finds it on its object. Points of the skeleton's
/// space map to the object's local space scaled by localUnitsPerSkeletonUnit.
class SkeletonHost {
 public:
  AssetRef<SkeletonData> skeletonData;
  /// The animation played from creation; empty plays none.
  std::string animationName;
  /// Whether setAnimation(name) and the first animation loop.
  bool loop = true;
  float timeScale = 1;

  virtual ~SkeletonHost() = default;
  SkeletonHost(const SkeletonHost&) = delete;
  SkeletonHost& operator=(const SkeletonHost&) = delete;

  /// The animation state (made on first use, also before creation). Valid while the
  /// component lives; it is remade when skeletonData changes.
  AnimationState& state();
  /// The posed skeleton (made on first use).
  Skeleton& skeleton();
  /// Sets the animation on track 0 with this component's loop flag; an unknown name logs an
  /// error and keeps the current one.
  void setAnimation(std::string name);
  /// Track 0's animation name, or "" when it plays none.
  std::string currentAnimation() const { return player_.currentName(); }
  void setSkeletonData(std::shared_ptr<SkeletonData> data, std::string path = {});

  virtual float localUnitsPerSkeletonUnit() const { return 1; }

 protected:
  /// self is the component this host is part of; typeName names it in log lines.
  SkeletonHost(Component& self, const char* typeName) : self_(self), typeName_(typeName) {}

  /// Makes the player for the current skeleton data (once per data) and starts
  /// animationName on it.
  void ensurePlayer();
  /// The per-frame step: advances the animation by the frame's game time times timeScale.
  /// A player made in this frame (or before the first) stands at its start in this frame's
  /// step, as a tween does, and moves on from the next.
  void advancePlayer();
  const SkeletonPlayer& player() const { return player_; }

 private:
  Component& self_;
  const char* typeName_;
  SkeletonPlayer player_;
  /// The game time of the frame the player stands at: when it was made, or last advanced.
  Ticks posedAt_ = 0;
};

}  // namespace engine
