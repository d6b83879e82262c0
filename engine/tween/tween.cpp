#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/tween_engine.h"

namespace engine {

bool Tween::isActive() const {
  return engine_ && engine_->isActive(handle_);
}

Tween Tween::setEase(Ease ease, float overshootOrAmplitude, float period) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    s->ease = static_cast<std::uint8_t>(ease);
    s->overshoot = overshootOrAmplitude;
    s->period = period;
  }
  return *this;
}

Tween Tween::setDelay(float seconds) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    TweenEngine::Extras& x = engine_->extras(handle_.index);
    x.delay = std::isfinite(seconds) ? ticksFromSeconds(seconds) : 0;
    // A started one waits again only when restarted.
    if (!s->started) s->waiting = x.delayElapsed < x.delay;
  }
  return *this;
}

Tween Tween::setLoops(int loops, LoopType type) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    // Inside a sequence an endless tween plays once, or the sequence would never go on.
    engine_->extras(handle_.index).loops = loops < 0 ? (s->nested ? 1 : -1) : std::max(1, loops);
    s->loopType = static_cast<std::uint8_t>(type);
  }
  return *this;
}

Tween Tween::setId(std::string id) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).id = std::move(id);
  return *this;
}

Tween Tween::setAutoKill(bool autoKill) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).autoKill = autoKill;
  return *this;
}

Tween Tween::setPaused(bool paused) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) s->paused = paused;
  return *this;
}

Tween Tween::setLink(const EngineObject& owner) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    const TweenEngine::TargetInfo info = TweenEngine::targetOf(owner);
    TweenEngine::Extras& x = engine_->extras(handle_.index);
    x.link = info.life;
    x.linkKind = info.kind;
    x.linkObject = info.object;
    s->linked = true;
  }
  return *this;
}

Tween Tween::onComplete(std::function<void()> fn) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).onComplete = std::move(fn);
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
    s->hasOnUpdate = static_cast<bool>(fn);
    engine_->extras(handle_.index).onUpdate = std::move(fn);
  }
  return *this;
}

}  // namespace engine
