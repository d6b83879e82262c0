/*
 * Builds a sequence by adding steps to the end of the list kept in its engine slot's extras. Each
 * method looks the slot up again by handle, so calls on a default-made or expired sequence do
 * nothing. A sequence that has started takes no more steps and logs a warning instead.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_pool.h"

namespace engine {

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
    // Also rules out cycles: if A already contains B, appending A to B is refused because B is
    // nested. A nested sequence can still take plain tweens, callbacks and intervals.
    refusal = "finish building a sequence before appending it to another";
  }
  if (refusal) {
    engine_->log_.warning(std::string("Sequence.append ignored: ") + refusal + ".");
    return *this;
  }
  child->nested = true;
  child->paused = false;
  TweenEngine::Extras& childExtras = engine_->extras(tween.index);
  // An endless child would keep the steps after it from being reached. Tween::setLoops applies the
  // same limit to tweens that are already nested.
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
  // An infinite or NaN pause becomes zero length, since it has no usable tick count.
  step.duration = std::isfinite(seconds) ? ticksFromSeconds(seconds) : 0;
  engine_->extras(handle_.index).steps.push_back(std::move(step));
  return *this;
}

}  // namespace engine
