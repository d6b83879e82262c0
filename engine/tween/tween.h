#pragma once

#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_settings.h"

namespace engine {

class TweenEngine;

/// Settings of one tween, made by a TweenEngine call such as moveTo; those it shares with
/// sequences come from TweenSettings.
class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  Tween(TweenEngine& engine, TweenHandle handle) : TweenSettings(engine, handle) {}

  /// Ease::Unset follows the engine's default ease. overshootOrAmplitude and period shape the
  /// Back, Elastic and Flash eases (see evaluateEase).
  Tween setEase(Ease ease, float overshootOrAmplitude = kDefaultEaseOvershoot,
                float period = 0) const;
  /// loops counts passes, the first included; -1 (any negative) loops forever. The delay
  /// comes before the first loop only.
  Tween setLoops(int loops, LoopType type = LoopType::Restart) const;
  /// After each loop, the last one included, before onComplete.
  Tween onStepComplete(std::function<void()> fn) const;
  /// After every step that changed the value.
  Tween onUpdate(std::function<void()> fn) const;
};

}  // namespace engine
