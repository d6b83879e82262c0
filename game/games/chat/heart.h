#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

/// A floating heart: it rises, drifts sideways and rocks, and removes itself above limitY
/// or when it bursts. quantity counts the hearts that exist in the running game.
class Heart : public engine::Component {
 public:
  /// Called with the heart's world (x, y) when it bursts.
  using BalloonCallback = std::function<void(engine::Vec2 burstPosition)>;

  /// The number of live hearts of the engine's game: raised on a heart's first frame and
  /// lowered exactly once when it ends, however it ends (limit, burst, or destroyed with its
  /// parent or scene). Every heart of one engine shares it; another engine has its own.
  static int quantity(engine::Engine& engine);

  BalloonCallback onBurst;
  float limitY = 200;
  float rotateAmount = 15;
  static constexpr float rotateSpeed = 4;
  static constexpr float riseSpeed = 2.75f;
  float angle = 0;
  engine::Vec3 wind{};
  engine::Vec3 vMove{};

  void setLimitY(float limitY);
  /// Replaces the burst callback.
  void setOnBurst(BalloonCallback onBurst);
  /// Reports the burst position to onBurst (when set) and removes the heart.
  void burst();
  /// Removes the heart without bursting it.
  void destroy();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  /// Lowers quantity if this heart raised it and has not yet given it back.
  void release();
  bool counted_ = false;
  bool ended_ = false;
};

}  // namespace game
