#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/report_error.h"

namespace engine {

/// A list of subscribers, each owned by an object: a subscription whose owner is gone
/// is skipped and dropped. Changes made while a signal is emitting take effect from the
/// next emit; a subscriber that throws is logged and the others still run.
template <class... Args>
class Signal {
 public:
  using Id = std::uint64_t;

  /// Subscribes fn for as long as owner lives (owner may be null: the subscription then
  /// lives until unsubscribed).
  Id subscribe(const EngineObject* owner, std::function<void(Args...)> fn) {
    Entry e{++lastId_, {}, owner != nullptr, std::move(fn)};
    if (owner) e.owner = owner->lifeToken();
    entries_.push_back(std::move(e));
    return lastId_;
  }
  void unsubscribe(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  void emit(Log& log, const char* context, Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owned && e.owner.expired()) continue;
      guardedCall(log, context, [&] { e.fn(args...); });
    }
  }

 private:
  struct Entry {
    Id id;
    std::weak_ptr<const void> owner;
    bool owned;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace engine
