/*
 * Turns an image into one quad over its rectangle's world corners, textured when a sprite with a
 * texture is set.
 */
#include "engine/ui/ui_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void UiImage::collect(DrawList& list, const DrawSortKey& key) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  DrawQuad quad;
  rt->worldCorners(quad.corners);
  quad.color = color() * tint();
  if (const Sprite* s = sprite.get(); s && s->texture) {
    quad.texture = s->texture;
    const float w = static_cast<float>(s->texture->width());
    const float h = static_cast<float>(s->texture->height());
    // A sprite rectangle without width means the whole texture. In a texture 256 wide, x 64 and
    // width 32 give u from 0.25 to 0.375.
    const Rect r = s->rectPixels.width > 0 ? s->rectPixels : Rect{0, 0, w, h};
    const float u0 = r.x / w, u1 = r.xMax() / w, v0 = r.y / h, v1 = r.yMax() / h;
    quad.uv[0] = {u0, v0};
    quad.uv[1] = {u1, v0};
    quad.uv[2] = {u1, v1};
    quad.uv[3] = {u0, v1};
  }
  list.add(key, quad);
}

}  // namespace engine
