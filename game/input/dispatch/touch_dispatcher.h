#pragma once

#include "engine/core/component.h"
#include "engine/core/math/vec3.h"
#include "game/input/dispatch/touch_channels.h"

namespace game {

/// What both touch dispatchers share: the five single callbacks, the five subscriber
/// events and where the desktop mouse was last seen moving; both are handed the frame's
/// touches by the engine's one TouchRoute.
class TouchDispatcher : public engine::Component {
 public:
  void onTouchBegan(TouchEventCallback cb) { channels_.touchBeganCallback = std::move(cb); }
  void onTouchStationary(TouchEventCallback cb) {
    channels_.touchStationaryCallback = std::move(cb);
  }
  void onTouchMoved(TouchEventCallback cb) { channels_.touchMovedCallback = std::move(cb); }
  void onTouchEnded(TouchEventCallback cb) { channels_.touchEndedCallback = std::move(cb); }
  void onTouchPressed(TouchEventCallback cb) { channels_.touchPressedCallback = std::move(cb); }

  TouchSignal& touchBegan() { return channels_.touchBegan; }
  TouchSignal& touchStationary() { return channels_.touchStationary; }
  TouchSignal& touchMoved() { return channels_.touchMoved; }
  TouchSignal& touchEnded() { return channels_.touchEnded; }
  TouchSignal& touchPressed() { return channels_.touchPressed; }

 protected:
  TouchChannels channels_;
  engine::Vec3 lastTouchPosition_{};
};

}  // namespace game
