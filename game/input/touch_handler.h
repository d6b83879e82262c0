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

/// The older dispatcher: the same poll and phase table as TouchHandlerExtended, a
/// single-touch filter, and one listener called directly. It neither persists nor removes
/// duplicates, so any number of them may sit in a scene.
class TouchHandler : public engine::Component {
 public:
  inline static engine::Handle<TouchHandler> instance;

  /// When false only finger 0 (and the desktop mouse) is dispatched.
  bool multitouch = false;

  /// Creates "[TouchHandler]" with a TouchHandler as the instance, unless one exists.
  static void Init(engine::Engine& engine);
  void SetActive(bool value) { active_ = value; }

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

  /// Stores one listener, called directly for began, moved and ended.
  void setTouchHandlerInterface(TouchHandlerInterface& listener);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onUpdate() override;

 private:
  bool active_ = true;
  TouchChannels channels_;
  engine::Vec3 lastTouchPosition_{};
  engine::Handle<TouchHandlerInterface> listener_;
};

}  // namespace game
