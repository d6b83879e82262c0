/*
 * Chained settings for a tween, stored partly in its engine slot and partly in the slot's extras.
 * Each call finds the slot by handle and changes nothing once the tween is gone.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_pool.h"

namespace engine {

Tween Tween::setEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    s->ease = static_cast<std::uint8_t>(ease);
    s->overshoot = overshootOrAmplitude;
    s->period = period;
  }
  return *this;
}

// Any negative count is stored as -1, or as 1 when nested; 0 is raised to 1.
Tween Tween::setLoops(int loops, LoopType type) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    // Inside a sequence an endless tween plays once, or the sequence would never go on.
    engine_->extras(handle_.index).loops = loops < 0 ? (s->nested ? 1 : -1) : std::max(1, loops);
    s->loopType = static_cast<std::uint8_t>(type);
  }
  return *this;
}

Tween Tween::onStepComplete(std::function<void()> fn) const {
  if (engine_ && engine_->find(handle_)) {
    engine_->extras(handle_.index).onStepComplete = std::move(fn);
  }
  return *this;
}

Tween Tween::onUpdate(std::function<void()> fn) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    // Must be read before the move, which leaves fn unspecified. An empty function clears the
    // flag.
    s->hasOnUpdate = static_cast<bool>(fn);
    engine_->extras(handle_.index).onUpdate = std::move(fn);
  }
  return *this;
}

}  // namespace engine
