#pragma once

#include "engine/core/component.h"
#include "engine/core/math/vec3.h"
#include "game/input/touch_phase_dispatch.h"

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

class TouchHandlerInterface;

/// The app-wide touch dispatcher: once per frame it reads every touch (and, on the
/// desktop, the left mouse button as finger 10), turns screen points into world points
/// with the main camera and calls the subscribers of each phase. One instance persists
/// for the whole run; a second one destroys its own object.
class TouchHandlerExtended : public engine::Component {
 public:
  inline static engine::Handle<TouchHandlerExtended> instance;

  bool active = true;

  /// Creates the dispatcher on a new object "[TouchHandler]" unless one exists.
  static void Init(engine::Engine& engine);
  void SetActive(bool value) { active = value; }

  void onTouchBegan(TouchEventCallback cb) { channels_.touchBeganCallback = std::move(cb); }
  void onTouchStationary(TouchEventCallback cb) {
    channels_.touchStationaryCallback = std::move(cb);
  }
  void onTouchMoved(TouchEventCallback cb) { channels_.touchMovedCallback = std::move(cb); }
  void onTouchEnded(TouchEventCallback cb) { channels_.touchEndedCallback = std::move(cb); }
  void onTouchPressed(TouchEventCallback cb) { channels_.touchPressedCallback = std::move(cb); }

  TouchSubscribers& touchBegan() { return channels_.touchBegan; }
  TouchSubscribers& touchStationary() { return channels_.touchStationary; }
  TouchSubscribers& touchMoved() { return channels_.touchMoved; }
  TouchSubscribers& touchEnded() { return channels_.touchEnded; }
  TouchSubscribers& touchPressed() { return channels_.touchPressed; }

  /// Subscribes the listener's five touch operations, one to each event.
  void setTouchHandlerInterface(TouchHandlerInterface& listener);
  void removeTouchHandlerInterface(TouchHandlerInterface& listener);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  TouchChannels channels_;
  engine::Vec3 lastTouchPosition_{};
};

}  // namespace game
