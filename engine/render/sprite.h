#pragma once

#include <memory>
#include <string>

#include "engine/core/math/rect.h"
#include "engine/core/math/vec2.h"
#include "engine/render/texture.h"

namespace engine {

/// A rectangle of a texture placed in the world: pivot (a fraction of the rectangle, from
/// its bottom-left) lands on the object's position, and pixelsPerUnit texture pixels make
/// one world unit.
struct Sprite {
  std::shared_ptr<Texture> texture;
  /// In texture pixels, origin at the bottom-left.
  Rect rectPixels;
  Vec2 pivot = {0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string name;

  /// Size in world units at scale 1.
  Vec2 worldSize() const;
  /// The sprite's rectangle in its object's local space, in world units (pivot at 0, 0).
  Rect localRect() const;

  /// A sprite over `rect` of texture (the whole texture when rect is empty).
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect = {},
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
};

}  // namespace engine
