#include "game/input/scale_pulse.h"

#include "engine/tween/tween_engine.h"

namespace game {

void playScalePulse(engine::TweenEngine& tweens, engine::Transform& target,
                    engine::Vec3 originalScale, float scale) {
  tweens.kill(target);
  target.setLocalScale(originalScale);
  // The loop count includes the first pass: out and back are two.
  tweens.scaleTo(target, engine::Vec3(scale, scale, scale), 0.25f)
      .setEase(engine::Ease::InOutSine)
      .setLoops(2, engine::LoopType::PingPong);
}

}  // namespace game
