#pragma once

#include <functional>
#include <utility>

#include "engine/core/owner_life.h"

namespace game {

/// A parameterless callback kept for later that belongs to an object: once its owner is gone
/// (engine::OwnerLife) the callback reads as empty and calling it does nothing. A callback
/// set without an owner lives until it is replaced.
class OwnedCallback {
 public:
  OwnedCallback() = default;
  OwnedCallback(const engine::EngineObject* owner, std::function<void()> fn) : fn_(std::move(fn)) {
    if (owner) owner_ = engine::OwnerLife(*owner);
  }

  bool isSet() const { return fn_ && !owner_.gone(); }
  explicit operator bool() const { return isSet(); }
  /// Calls the callback if it is set and its owner lives; true when it ran.
  bool operator()() const {
    if (!isSet()) return false;
    // A copy: the call may replace this callback.
    std::function<void()> fn = fn_;
    fn();
    return true;
  }
  void reset() { *this = OwnedCallback(); }

 private:
  engine::OwnerLife owner_;
  std::function<void()> fn_;
};

}  // namespace game
