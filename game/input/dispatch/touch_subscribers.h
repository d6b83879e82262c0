#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"

namespace engine {
class Log;
}

namespace game {

/// A touch callback: (finger id, touch position in world units).
using TouchEventCallback = std::function<void(int, engine::Vec2)>;

/// A multi-subscriber touch event. A subscription is known by its owner and operation, so
/// that a listener can remove exactly what it added. Subscribing twice runs twice;
/// unsubscribing removes the most recent match. A dispatch uses the list as it was when
/// it started. Subscriptions of a destroyed owner are skipped.
class TouchSubscribers {
 public:
  void subscribe(const engine::EngineObject* owner, int operation, TouchEventCallback fn);
  void unsubscribe(const engine::EngineObject* owner, int operation);
  void dispatch(engine::Log& log, const char* what, int fingerId, engine::Vec2 position) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const engine::EngineObject* owner;
    std::weak_ptr<const void> alive;
    int operation;
    TouchEventCallback fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace game
