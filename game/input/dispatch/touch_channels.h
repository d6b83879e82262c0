#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/touch.h"
#include "game/input/dispatch/touch_subscribers.h"

namespace game {

/// The five events and single callbacks both touch dispatchers share, and the phase table
/// that says which of them a touch of each phase calls, in which order.
struct TouchChannels {
  TouchEventCallback touchBeganCallback;
  TouchEventCallback touchStationaryCallback;
  TouchEventCallback touchMovedCallback;
  TouchEventCallback touchEndedCallback;
  TouchEventCallback touchPressedCallback;
  TouchSubscribers touchBegan;
  TouchSubscribers touchStationary;
  TouchSubscribers touchMoved;
  TouchSubscribers touchEnded;
  TouchSubscribers touchPressed;

  void handleTouch(engine::Log& log, int fingerId, engine::Vec2 position,
                   engine::TouchPhase phase) const;
};

/// The world point (x, y) under a screen pixel for the scene's main camera; none without
/// a main camera.
std::optional<engine::Vec2> touchWorldPoint(engine::Engine& engine, engine::Vec2 screenPixels);

/// Where the desktop mouse stands in for a finger.
inline constexpr int kEditorMouseFingerId = 10;

}  // namespace game
