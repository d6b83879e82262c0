#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/owner_life.h"
#include "engine/core/report_error.h"

namespace engine {

/// A list of subscribers, each known by the id subscribe returned and owned by an object:
/// a subscription whose owner is gone (see OwnerLife: destroyed, or its destruction asked
/// for) is skipped and dropped, so a destroyed listener is never called. Subscribing twice runs
/// twice. While a signal is emitting, a subscription added waits for the next emit, and one removed
/// (by unsubscribe or clear) is not called again, not even later in that emit. A subscriber that
/// throws is logged and the others still run. Emitting allocates nothing; a signal must outlive its
/// own emit.
template <class... Args>
class Signal {
 public:
  using Id = std::uint64_t;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Subscribes fn for as long as owner lives (owner may be null: the subscription then
  /// lives until unsubscribed). The id is never 0 and never reused by this signal.
  Id subscribe(const EngineObject* owner, std::function<void(Args...)> fn) {
    auto e = std::make_unique<Entry>();
    e->id = ++lastId_;
    if (owner) e->owner = OwnerLife(*owner);
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    return lastId_;
  }
  /// Removes that subscription; an id that is not (or no longer) subscribed does nothing.
  void unsubscribe(Id id) {
    for (const auto& e : entries_) {
      if (e->id == id) e->removed = true;
    }
    prune();
  }
  void clear() {
    for (const auto& e : entries_) e->removed = true;
    prune();
  }
  /// The subscriptions that would run on the next emit.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += live(*e) ? 1 : 0;
    return n;
  }

  void emit(Log& log, const char* context, Args... args) {
    ++emitting_;
    // Entries stay where they are until the outermost emit ends (prune waits for it), so
    // the reference stays good even when a subscriber subscribes more and the list grows.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& e = *entries_[i];
      if (!live(e)) continue;
      guardedCall(log, context, [&] { e.fn(args...); });
    }
    --emitting_;
    prune();
  }

 private:
  struct Entry {
    Id id = 0;
    bool removed = false;
    OwnerLife owner;
    std::function<void(Args...)> fn;
  };
  static bool live(const Entry& e) { return !e.removed && !e.owner.gone(); }
  void prune() {
    if (emitting_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return !live(*e); });
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  Id lastId_ = 0;
  int emitting_ = 0;
};

}  // namespace engine
