#pragma once

#include <functional>
#include <string>

#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class EngineObject;
class TweenEngine;

/// Fluent settings of one tween, made by a TweenEngine call such as moveTo. It is a small
/// value (engine + handle), so keep it or its handle, never a reference to it. Every setter
/// returns a copy for chaining and does nothing once the tween is gone. Callbacks run game
/// code on the main thread during the tween pass; they may kill or start tweens, destroy
/// objects or load scenes.
class Tween {
 public:
  Tween() = default;
  Tween(TweenEngine& engine, TweenHandle handle) : engine_(&engine), handle_(handle) {}

  TweenHandle handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // NOLINT(google-explicit-constructor)
  /// False once the tween is killed or was discarded on completion.
  bool isActive() const;

  /// Ease::Unset follows the engine's default ease. overshootOrAmplitude and period shape the
  /// Back, Elastic and Flash eases (see evaluateEase).
  Tween setEase(Ease ease, float overshootOrAmplitude = kDefaultEaseOvershoot,
                float period = 0) const;
  /// Waits this long before the first loop only (a restart waits again).
  Tween setDelay(float seconds) const;
  /// loops counts passes, the first included; -1 (any negative) loops forever.
  Tween setLoops(int loops, LoopType type = LoopType::Restart) const;
  Tween setId(std::string id) const;
  /// With false the tween stays after completing, so it can be restarted; default true.
  Tween setAutoKill(bool autoKill) const;
  /// A paused tween waits for play or restart before its delay starts.
  Tween setPaused(bool paused) const;
  /// Also ends the tween, silently, when owner is destroyed (for callbacks into owner when
  /// the target is some other object).
  Tween setLink(const EngineObject& owner) const;
  /// After the last loop (never for endless loops unless completed by hand).
  Tween onComplete(std::function<void()> fn) const;
  /// After each loop, the last one included, before onComplete.
  Tween onStepComplete(std::function<void()> fn) const;
  /// After every step that changed the value.
  Tween onUpdate(std::function<void()> fn) const;

 private:
  TweenEngine* engine_ = nullptr;
  TweenHandle handle_;
};

}  // namespace engine
