#pragma once

#include <functional>

#include "engine/core/math/vec2.h"
#include "engine/core/signal.h"
#include "engine/platform/touch.h"

namespace engine {
class Log;
}

namespace game {

/// A touch callback: (finger id, touch position in world units).
using TouchEventCallback = std::function<void(int, engine::Vec2)>;
/// A multi-subscriber touch event, with the same arguments.
using TouchSignal = engine::Signal<int, engine::Vec2>;

/// The five events and single callbacks both touch dispatchers share, and the phase table
/// that says which of them a touch of each phase calls, in which order: in every phase the
/// subscribers first (pressed before the phase's own event), then the single callbacks (the
/// phase's own before pressed).
struct TouchChannels {
  TouchEventCallback touchBeganCallback;
  TouchEventCallback touchStationaryCallback;
  TouchEventCallback touchMovedCallback;
  TouchEventCallback touchEndedCallback;
  TouchEventCallback touchPressedCallback;
  TouchSignal touchBegan;
  TouchSignal touchStationary;
  TouchSignal touchMoved;
  TouchSignal touchEnded;
  TouchSignal touchPressed;

  void handleTouch(engine::Log& log, int fingerId, engine::Vec2 position, engine::TouchPhase phase);
};

/// The ids a listener got for its subscriptions to the five events, so that it removes
/// exactly those; 0 stands for none.
struct TouchSubscriptionIds {
  TouchSignal::Id began = 0;
  TouchSignal::Id stationary = 0;
  TouchSignal::Id moved = 0;
  TouchSignal::Id ended = 0;
  TouchSignal::Id pressed = 0;
};

}  // namespace game
