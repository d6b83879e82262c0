#pragma once

#include <functional>
#include <string>

#include "engine/tween/tween_handle.h"

namespace engine {

class EngineObject;
class TweenEngine;

/// Fluent settings of a sequence made by TweenEngine::sequence(): tweens, callbacks and
/// pauses played one after another. A small value (engine + handle); setters return a copy
/// and do nothing once the sequence is gone. Appending works until the sequence starts.
class Sequence {
 public:
  Sequence() = default;
  Sequence(TweenEngine& engine, TweenHandle handle) : engine_(&engine), handle_(handle) {}

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // NOLINT(google-explicit-constructor)
  bool isActive() const;

  /// The sequence takes the tween over: it starts when the steps before it end, its own
  /// delay included, its endless loops count as one, and it lives as long as the sequence.
  /// The tween must not have started yet nor belong to another sequence.
  Sequence append(TweenHandle tween) const;
  Sequence appendCallback(std::function<void()> fn) const;
  Sequence appendInterval(float seconds) const;
  /// Waits this long before the first step (a restart waits again).
  Sequence setDelay(float seconds) const;
  Sequence setId(std::string id) const;
  Sequence setAutoKill(bool autoKill) const;
  Sequence setPaused(bool paused) const;
  Sequence setLink(const EngineObject& owner) const;
  /// After the last step.
  Sequence onComplete(std::function<void()> fn) const;

 private:
  TweenEngine* engine_ = nullptr;
  TweenHandle handle_;
};

}  // namespace engine
