#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Scrolls a sprite endlessly across the screen along x or y: one sprite that wraps round
/// (simple), or a closed row of tiles cloned from it (complete). The screen's edges are
/// measured from the main camera when the component is created, in the space of the
/// object's parent, so a layer placed under a moving camera scrolls across its view.
class Parallax : public engine::Component {
 public:
  enum class ParallaxOrientation { X = 0, Y = 1 };
  enum class ParallaxType { simple = 0, complete = 1 };
  static constexpr int INIT = 0;
  static constexpr int STOP = 1;
  static constexpr int MOVE = 2;

  ParallaxOrientation parallaxOrientation = ParallaxOrientation::X;
  ParallaxType parallaxType = ParallaxType::simple;
  /// World units per second.
  float velocity = 1;
  /// false: towards negative x or y; true: towards positive.
  bool reverse = false;
  bool autoplay = true;
  /// Keep going after a wrap; when false the first wrap stops everything.
  bool autorestart = true;

  /// Wraps the object itself round to where a wrapped tile re-enters.
  void setInitPosition();
  void setVelocity(float value) { velocity = value; }
  void stop() { state = STOP; }
  void play() { state = MOVE; }
  int getState() const { return state; }
  /// The clones of a complete parallax, in row order.
  const std::vector<engine::Handle<engine::SceneObject>>& tileObjects() const { return tiles; }
  int tileCount() const { return quantity; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  bool alongX() const { return parallaxOrientation == ParallaxOrientation::X; }
  float size() const { return alongX() ? width : height; }
  float coordinate(const engine::SceneObject& tile) const;
  void setCoordinate(engine::SceneObject& tile, float c) const;
  engine::SceneObject* tileAt(std::size_t i);
  void moveTile(std::size_t i, float step);
  void wrapTile(std::size_t i);
  void keepTilesTogether();

  int state = INIT;
  bool usable_ = false;
  float width = 0;
  float height = 0;
  engine::Vec2 pointA{};
  engine::Vec2 pointB{};
  float screenWidth = 0;
  float screenHeight = 0;
  int quantity = 0;
  float originPosition = 0;
  float limitPosition = 0;
  int direction = -1;
  std::vector<engine::Handle<engine::SceneObject>> tiles;
};

}  // namespace game
