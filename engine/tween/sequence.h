#pragma once

#include <functional>

#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_settings.h"

namespace engine {

class TweenEngine;

/// A sequence made by TweenEngine::sequence(): tweens, callbacks and pauses played one
/// after another, each step given its own share of the sequence's time. Appending works
/// until the sequence starts; the settings it shares with tweens come from TweenSettings.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  Sequence(TweenEngine& engine, TweenHandle handle) : TweenSettings(engine, handle) {}

  /// The sequence takes the tween over: it starts when the steps before it end, its own
  /// delay included, its endless loops count as one, and it lives as long as the sequence.
  /// The tween must not have started yet nor belong to another sequence.
  Sequence append(TweenHandle tween) const;
  Sequence appendCallback(std::function<void()> fn) const;
  Sequence appendInterval(float seconds) const;
};

}  // namespace engine
