#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A floating heart: it rises, drifts sideways and rocks, and removes itself above limitY
/// or when it bursts. quantity counts the hearts that exist across the whole run.
class Heart : public engine::Component {
 public:
  /// Called with the heart's world (x, y) when it bursts.
  using BalloonCallback = std::function<void(engine::Vec2 burstPosition)>;

  /// The number of live hearts: raised on a heart's first frame and lowered exactly once
  /// when it ends, however it ends (limit, burst, or destroyed with its parent or scene).
  inline static int quantity = 0;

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
