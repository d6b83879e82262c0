/*
 * Turns a sprite into one textured quad per camera pass. worldCorners() carries the sprite's local
 * rectangle through the object's transform, and both collect() and bounds() build on it, so the
 * box matches what is drawn.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

bool SpriteRenderer::worldCorners(Vec2 (&out)[4]) const {
  const Sprite* s = sprite.get();
  if (!s) return false;
  const Rect r = s->localRect();
  const Vec3 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  const Transform& t = transform();
  for (int i = 0; i < 4; ++i) out[i] = t.transformPoint(local[i]).xy();
  return true;
}

void SpriteRenderer::collect(DrawList& list, const Camera&) {
  const Sprite* s = sprite.get();
  if (!s || color.a <= 0) return;
  DrawQuad q;
  if (!worldCorners(q.corners)) return;
  q.texture = s->texture;
  q.color = color;
  if (s->texture) {
    const float tw = static_cast<float>(s->texture->width());
    const float th = static_cast<float>(s->texture->height());
    float u0 = s->rectPixels.x / tw;
    float u1 = s->rectPixels.xMax() / tw;
    float v0 = s->rectPixels.y / th;
    float v1 = s->rectPixels.yMax() / th;
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite mirrors
    // inside its own rectangle even with an off-centre pivot.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Same order as the corners: bl, br, tr, tl.
    q.uv[0] = {u0, v0};
    q.uv[1] = {u1, v0};
    q.uv[2] = {u1, v1};
    q.uv[3] = {u0, v1};
  }
  list.add(sortKey(), q);
}

Bounds SpriteRenderer::bounds() const {
  Vec2 c[4];
  if (!worldCorners(c)) return WorldRenderer::bounds();
  const float z = transform().position().z;
  // Start from a real corner, not the world origin, which would otherwise be enclosed too.
  Bounds b{Vec3(c[0], z), Vec3::zero()};
  for (int i = 1; i < 4; ++i) b.encapsulate(Vec3(c[i], z));
  return b;
}

}  // namespace engine
