#pragma once

#include "engine/core/asset_cache.h"
#include "engine/core/math/color.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

/// Draws a sprite with its object's world position, rotation and scale, tinted by color.
/// No sprite draws nothing.
class SpriteRenderer : public WorldRenderer {
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  void setSprite(std::shared_ptr<Sprite> s, std::string path = {}) {
    sprite = AssetRef<Sprite>{std::move(path), std::move(s)};
  }
  void setColor(Color c) { color = c; }

  void collect(DrawList& list, const Camera& camera) override;
  Bounds bounds() const override;
  /// The four world-space corners (bl, br, tr, tl) of the sprite; false without a sprite.
  bool worldCorners(Vec2 (&out)[4]) const;
};

}  // namespace engine
