/*
 * Works out how large a sprite is in world units and where its rectangle lies around the pivot.
 */
#include "engine/render/sprite.h"

namespace engine {

Vec2 Sprite::worldSize() const {
  // A zero or negative value falls back to 100, which keeps the divisions below finite.
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return {rectPixels.width / ppu, rectPixels.height / ppu};
}

Rect Sprite::localRect() const {
  const Vec2 size = worldSize();
  // 200 x 100 pixels at 100 per unit with a centred pivot give {-1, -0.5, 2, 1}.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture && (rect.width <= 0 || rect.height <= 0)) {
    rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  // Read the name before the pointer is moved from.
  if (texture) s->name = texture->name;
  s->texture = std::move(texture);
  s->rectPixels = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace engine
