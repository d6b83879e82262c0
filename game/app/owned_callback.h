#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/handle.h"

namespace game {

/// A parameterless callback that belongs to an object: once its owner is destroyed the
/// callback reads as empty and calling it does nothing. A callback set without an owner
/// lives until it is replaced.
class OwnedCallback {
 public:
  OwnedCallback() = default;
  OwnedCallback(const engine::EngineObject* owner, std::function<void()> fn)
      : owned_(owner != nullptr), fn_(std::move(fn)) {
    if (owner) owner_ = owner->lifeToken();
  }

  bool isSet() const { return fn_ && (!owned_ || !owner_.expired()); }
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
  bool owned_ = false;
  std::weak_ptr<const void> owner_;
  std::function<void()> fn_;
};

}  // namespace game
