/*
 * Writes settings into the engine's storage for the tween that handle_ names. Each setter looks
 * the handle up first, skips the write when there is no engine or nothing is found, and returns a
 * copy of itself either way. What a step reads goes to the Slot, the rest to Extras.
 */
#include "engine/tween/tween_settings.h"

#include <cmath>
#include <utility>

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_pool.h"

namespace engine {

template <class Self>
bool TweenSettings<Self>::isActive() const {
  return engine_ && engine_->isActive(handle_);
}

template <class Self>
Self TweenSettings<Self>::setDelay(float seconds) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    TweenEngine::Extras& x = engine_->extras(handle_.index);
    // NaN and infinity count as no delay. Time already waited still counts: after 0.5 s of
    // waiting, a new delay of 0.3 s ends the wait and one of 0.8 s leaves 0.3 s.
    x.delay = std::isfinite(seconds) ? ticksFromSeconds(seconds) : 0;
    // A started one waits again only when restarted.
    if (!s->started) s->waiting = x.delayElapsed < x.delay;
  }
  return self();
}

template <class Self>
Self TweenSettings<Self>::setId(std::string id) const {
  // extras() goes by index alone, so without the lookup a stale handle could rename the tween that
  // now uses the slot.
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).id = std::move(id);
  return self();
}

template <class Self>
Self TweenSettings<Self>::setAutoKill(bool autoKill) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).autoKill = autoKill;
  return self();
}

template <class Self>
Self TweenSettings<Self>::setPaused(bool paused) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) s->paused = paused;
  return self();
}

template <class Self>
Self TweenSettings<Self>::setLink(const EngineObject& owner) const {
  if (auto* s = engine_ ? engine_->find(handle_) : nullptr) {
    const TweenEngine::TargetInfo info = TweenEngine::targetOf(owner);
    TweenEngine::Extras& x = engine_->extras(handle_.index);
    // A weak reference, so the link does not keep the owner alive. A second call replaces the
    // first link.
    x.link = info.life;
    x.linkKind = info.kind;
    x.linkObject = info.object;
    s->linked = true;
  }
  return self();
}

template <class Self>
Self TweenSettings<Self>::onComplete(std::function<void()> fn) const {
  if (engine_ && engine_->find(handle_)) engine_->extras(handle_.index).onComplete = std::move(fn);
  return self();
}

// The member bodies are in this file, so another Self needs its own line here to link.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

}  // namespace engine
