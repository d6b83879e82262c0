/*
 * Keeps touch callbacks in subscription order and calls them in that order, each under its own
 * guard. A weak token of the owner's life is tested just before each call.
 */
#include "game/input/dispatch/touch_subscribers.h"

#include "engine/core/report_error.h"

namespace game {

void TouchSubscribers::subscribe(const engine::EngineObject* owner, int operation,
                                 TouchEventCallback fn) {
  Entry e{owner, {}, operation, std::move(fn)};
  if (owner) e.alive = owner->lifeToken();
  entries_.push_back(std::move(e));
}

void TouchSubscribers::unsubscribe(const engine::EngineObject* owner, int operation) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->owner == owner && it->operation == operation) {
      // The base of a reverse iterator is one past its element, hence the step: with matches at 0
      // and 2, index 2 is erased.
      entries_.erase(std::next(it).base());
      return;
    }
  }
}

void TouchSubscribers::dispatch(engine::Log& log, const char* what, int fingerId,
                                engine::Vec2 position) const {
  if (entries_.empty()) return;
  // A callback may subscribe or unsubscribe, which would invalidate a loop over entries_ itself.
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot) {
    if (e.owner && e.alive.expired()) continue;
    engine::guardedCall(log, what, [&] { e.fn(fingerId, position); });
  }
}

}  // namespace game
