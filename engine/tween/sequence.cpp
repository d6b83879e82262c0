#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/tween_engine.h"

namespace engine {

bool Sequence::isActive() const {
  return engine_ && engine_->isActive(handle_);
}

Sequence Sequence::append(TweenHandle tween) const {
  auto* s = engine_ ? engine_->find(handle_) : nullptr;
  if (!s) return *this;
  auto* child = engine_->find(tween);
  const char* refusal = nullptr;
  if (s->started) {
    refusal = "the sequence has already started; append every step before the next frame";
  } else if (!child) {
    refusal = "the tween is gone (killed or completed)";
  } else if (tween == handle_) {
    refusal = "a sequence cannot contain itself";
  } else if (child->nested) {
    refusal = "the tween already belongs to a sequence";
  } else if (child->started) {
    refusal = "the tween has already started; append it in the frame it is made";
  } else if (s->nested && child->kind == TweenEngine::SlotKind::Sequence) {
    refusal = "finish building a sequence before appending it to another";
  }
  if (refusal) {
    engine_->log_.warning(std::string("Sequence.append ignored: ") + refusal + ".");
    return *this;
  }
  child->nested = true;
  child->paused = false;
  TweenEngine::Extras& childExtras = engine_->extras(tween.index);
  if (childExtras.loops < 0) childExtras.loops = 1;
  TweenEngine::Step step;
  step.kind = TweenEngine::StepKind::Tween;
  step.child = tween;
  engine_->extras(handle_.index).steps.push_back(std::move(step));
  return *this;
}

Sequence Sequence::appendCallback(std::function<void()> fn) const {
  auto* s = engine_ ? engine_->find(handle_) : nullptr;
  if (!s) return *this;
  if (s->started) {
    engine_->log_.warning("Sequence.appendCallback ignored: the sequence has already started.");
    return *this;
  }
  TweenEngine::Step step;
  step.kind = TweenEngine::StepKind::Callback;
  step.callback = std::move(fn);
  engine_->extras(handle_.index).steps.push_back(std::move(step));
  return *this;
}

Sequence Sequence::appendInterval(float seconds) const {
  auto* s = engine_ ? engine_->find(handle_) : nullptr;
  if (!s) return *this;
  if (s->started) {
    engine_->log_.warning("Sequence.appendInterval ignored: the sequence has already started.");
    return *this;
  }
  TweenEngine::Step step;
  step.kind = TweenEngine::StepKind::Interval;
  step.duration = std::isfinite(seconds) ? ticksFromSeconds(seconds) : 0;
  engine_->extras(handle_.index).steps.push_back(std::move(step));
  return *this;
}

Sequence Sequence::setDelay(float seconds) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    TweenEngine::Extras& x = engine_->extras(handle_.index);
    x.delay = std::isfinite(seconds) ? ticksFromSeconds(seconds) : 0;
    // A started one waits again only when restarted.
    if (!s->started) s->waiting = x.delayElapsed < x.delay;
  }
  return *this;
}

Sequence Sequence::setId(std::string id) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).id = std::move(id);
  return *this;
}

Sequence Sequence::setAutoKill(bool autoKill) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).autoKill = autoKill;
  return *this;
}

Sequence Sequence::setPaused(bool paused) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) s->paused = paused;
  return *this;
}

Sequence Sequence::setLink(const EngineObject& owner) const {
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

Sequence Sequence::onComplete(std::function<void()> fn) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).onComplete = std::move(fn);
  return *this;
}

}  // namespace engine
