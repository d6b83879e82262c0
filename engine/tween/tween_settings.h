#pragma once

#include <functional>
#include <string>

#include "engine/tween/tween_handle.h"

namespace engine {

class EngineObject;
class TweenEngine;

/// The settings every tween and sequence has. Self is the kind (Tween or Sequence): a small
/// value (engine + handle), so keep it or its handle, never a reference to it. Every setter
/// returns a copy of Self for chaining and does nothing once the tween is gone. Callbacks
/// run game code on the main thread during the tween pass; they may kill or start tweens,
/// destroy objects or load scenes.
template <class Self>
class TweenSettings {
 public:
  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // NOLINT(google-explicit-constructor)
  /// False once it is killed or was discarded on completion.
  bool isActive() const;

  /// Waits this long before it first plays (a restart waits again).
  Self setDelay(float seconds) const;
  Self setId(std::string id) const;
  /// With false it stays after completing, so it can be restarted; default true.
  Self setAutoKill(bool autoKill) const;
  /// A paused one waits for play or restart before its delay starts.
  Self setPaused(bool paused) const;
  /// Also ends it, silently, when owner is destroyed: for an animation that must stop with an
  /// object other than its target. A callback that must not outlive its owner is wrapped
  /// with whileAlive (engine/core/owner_life.h) instead.
  Self setLink(const EngineObject& owner) const;
  /// After the end (never for endless loops unless completed by hand).
  Self onComplete(std::function<void()> fn) const;

 protected:
  TweenSettings() = default;
  TweenSettings(TweenEngine& engine, TweenHandle handle) : engine_(&engine), handle_(handle) {}

  TweenEngine* engine_ = nullptr;
  TweenHandle handle_;

 private:
  Self self() const { return static_cast<const Self&>(*this); }
};

class Tween;
class Sequence;
extern template class TweenSettings<Tween>;
extern template class TweenSettings<Sequence>;

}  // namespace engine
