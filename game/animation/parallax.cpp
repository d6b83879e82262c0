#include "game/animation/parallax.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/fitted_camera.h"

namespace game {

namespace {

// Neighbouring tiles are drawn as separate quads whose shared edge is computed twice in
// float; where it falls on a pixel centre the rasterizer may give that column to neither,
// a line of background through the row. Each clone is drawn this much wider along the row
// (about a tenth of a pixel on phones and tablets), so neighbours overlap by a hair.
constexpr float kSeamOverlap = 1e-3f;

void widenAlongTheRow(engine::SceneObject& tile, float factor, bool alongX) {
  engine::Vec3 scale = tile.transform().localScale();
  (alongX ? scale.x : scale.y) *= factor;
  tile.transform().setLocalScale(scale);
}

}  // namespace

float Parallax::coordinate(const engine::SceneObject& tile) const {
  const engine::Vec3 p = tile.transform().localPosition();
  return alongX() ? p.x : p.y;
}

void Parallax::setCoordinate(engine::SceneObject& tile, float c) const {
  engine::Vec3 p = tile.transform().localPosition();
  (alongX() ? p.x : p.y) = c;
  tile.transform().setLocalPosition(p);
}

void Parallax::onCreate() {
  direction = reverse ? 1 : -1;
  const auto* renderer = getComponent<engine::SpriteRenderer>();
  auto* render = engine().service<engine::RenderService>();
  const engine::Camera* cam = render ? render->mainCamera() : nullptr;
  if (!renderer || !cam) {
    engine().log().error(object().path() + " (Parallax): needs a SpriteRenderer on its object " +
                         "and a main camera in the scene; it stays still.");
    return;
  }
  // Everything below is in the parent's space, where the tiles live.
  const engine::Transform* parent = transform().parent();
  const engine::Vec3 scale = parent ? parent->lossyScale() : engine::Vec3::one();
  const engine::Vec3 boundsSize = renderer->bounds().size();
  width = scale.x != 0 ? boundsSize.x / std::abs(scale.x) : 0;
  height = scale.y != 0 ? boundsSize.y / std::abs(scale.y) : 0;
  const engine::Vec2 screen = currentScreenSize(engine());
  auto toLocal = [&](engine::Vec3 world) {
    return (parent ? parent->inverseTransformPoint(world) : world).xy();
  };
  pointA = toLocal(cam->screenToWorldPoint({0, 0, 0}));
  pointB = toLocal(cam->screenToWorldPoint({screen.x, screen.y, 0}));
  screenWidth = pointB.x - pointA.x;
  screenHeight = pointB.y - pointA.y;

  if (size() <= 0) {
    // A tile of no size would need endless tiles to cover the screen.
    engine().log().error(object().path() + " (Parallax): the sprite is " + std::to_string(size()) +
                         " units along the scrolling axis; give it a sprite with a size, it " +
                         "stays still.");
    return;
  }
  const float span = alongX() ? screenWidth : screenHeight;
  quantity = static_cast<int>(std::ceil(span / size())) + 1;
  const float a = alongX() ? pointA.x : pointA.y;
  const float b = alongX() ? pointB.x : pointB.y;
  switch (parallaxOrientation) {
    case ParallaxOrientation::X:
    case ParallaxOrientation::Y:
      limitPosition = reverse ? b + size() / 2 : a - size() / 2;
      originPosition = reverse ? a - size() / 2 : b + size() / 2;
      break;
    default:
      engine().log().error("Select orientation");
      break;
  }
  usable_ = true;
}

void Parallax::onStart() {
  if (!usable_) return;
  if (parallaxType == ParallaxType::complete) {
    engine::SceneObject* parent = object().parent();
    for (int k = 0; k < quantity; ++k) {
      // Cloned inactive so that the copy's own Parallax never runs a step, then removed.
      engine::SceneObject* clone = engine().instantiateInactive(object(), parent, false);
      if (auto* copy = clone->getComponent<Parallax>()) engine().destroy(*copy);
      setCoordinate(*clone, originPosition + size() * static_cast<float>(direction * k));
      widenAlongTheRow(*clone, 1 + kSeamOverlap / size(), alongX());
      clone->setActive(true);
      tiles.emplace_back(clone);
    }
    if (auto* renderer = getComponent<engine::SpriteRenderer>()) renderer->setEnabled(false);
  }
  if (autoplay) state = MOVE;
}

engine::SceneObject* Parallax::tileAt(std::size_t i) {
  if (parallaxType == ParallaxType::simple) return &object();
  return i < tiles.size() ? tiles[i].get() : nullptr;
}

void Parallax::onUpdate() {
  if (state != MOVE) return;
  const float step = velocity * engine().time().deltaTime() * static_cast<float>(direction);
  const std::size_t count = parallaxType == ParallaxType::simple ? 1 : tiles.size();
  for (std::size_t i = 0; i < count; ++i) moveTile(i, step);
  if (parallaxType == ParallaxType::complete) keepTilesTogether();
}

void Parallax::keepTilesTogether() {
  // Stepped one by one in float, the tiles would drift apart (and a tile wrapped behind one
  // already stepped this frame would overlap it by a step): each is placed from the one
  // ahead of it in the row instead, starting from the tile farthest ahead, which stepped once.
  const std::size_t n = tiles.size();
  if (n < 2) return;
  for (std::size_t i = 0; i < n; ++i) {
    if (!tileAt(i)) return;  // a tile destroyed by its scene: leave the row as it is
  }
  const float d = static_cast<float>(direction);
  std::size_t front = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (coordinate(*tileAt(i)) * d > coordinate(*tileAt(front)) * d) front = i;
  }
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t i = (front + n - k) % n;
    setCoordinate(*tileAt(i), coordinate(*tileAt((i + 1) % n)) - size() * d);
  }
}

void Parallax::moveTile(std::size_t i, float step) {
  engine::SceneObject* tile = tileAt(i);
  if (!tile) return;
  const float c = coordinate(*tile);
  bool wraps;
  if (alongX()) {
    wraps = reverse ? c >= limitPosition : c <= limitPosition;
  } else {
    wraps = reverse ? c > limitPosition : c < limitPosition;
  }
  if (wraps) wrapTile(i);
  setCoordinate(*tile, coordinate(*tile) + step);
}

void Parallax::wrapTile(std::size_t i) {
  engine::SceneObject* tile = tileAt(i);
  if (!tile) return;
  if (parallaxType == ParallaxType::simple) {
    setCoordinate(*tile, originPosition);
  } else {
    const engine::SceneObject* next = tileAt((i + 1) % tiles.size());
    if (next) setCoordinate(*tile, coordinate(*next) - size() * static_cast<float>(direction));
  }
  if (!autorestart) state = STOP;
}

void Parallax::setInitPosition() {
  if (!usable_) return;
  if (parallaxType == ParallaxType::simple || tiles.empty()) {
    setCoordinate(object(), originPosition);
  } else {
    const engine::SceneObject* next = tileAt(tiles.size() > 1 ? 1 : 0);
    if (next) setCoordinate(object(), coordinate(*next) - size() * static_cast<float>(direction));
  }
  if (!autorestart) state = STOP;
}

void Parallax::registerType(engine::TypeRegistry& types) {
  using T = Parallax;
  types.addEnum<T::ParallaxOrientation>(
      {{"X", T::ParallaxOrientation::X}, {"Y", T::ParallaxOrientation::Y}});
  types.addEnum<T::ParallaxType>(
      {{"simple", T::ParallaxType::simple}, {"complete", T::ParallaxType::complete}});
  types.add<T>("Parallax")
      .field("parallaxOrientation", &T::parallaxOrientation)
      .field("parallaxType", &T::parallaxType)
      .field("velocity", &T::velocity)
      .field("reverse", &T::reverse)
      .field("autoplay", &T::autoplay)
      .field("autorestart", &T::autorestart)
      .operation("setInitPosition", &T::setInitPosition)
      .operation("setVelocity", &T::setVelocity)
      .operation("stop", &T::stop)
      .operation("play", &T::play);
}

}  // namespace game
