#pragma once

#include <optional>

#include "engine/core/scene_event.h"
#include "engine/physics/physics_world.h"
#include "game/input/touch_handler_interface.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// A touchable object: a finger touching its collider enters it (onTouched); the same
/// finger sliding off or lifting leaves it (offTouched). One finger holds it at a time,
/// and a finger holds one touchable object at a time.
class TouchSceneObject : public TouchHandlerInterface {
 public:
  bool touchFromOut = true;
  engine::SceneEvent onTouched;
  engine::SceneEvent offTouched;

  void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) override;
  void ontouchStationary(int, engine::Vec2) override {}
  void onTouchMoved(int, engine::Vec2) override {}
  void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) override;
  void onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) override;

  /// Callbacks on enter and on leave, each replacing the previous one.
  void onTouchBegan(TouchEventCallback cb) { touchBeganCallback = std::move(cb); }
  void onTouchEnded(TouchEventCallback cb) { touchEndedCallback = std::move(cb); }
  void setThroughUI(bool throughUI) { forceThroughUI = throughUI; }
  bool isTouched() const { return !isOutSceneObject; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  TouchEventCallback touchBeganCallback;
  TouchEventCallback touchEndedCallback;

 private:
  bool hitsThisObject() const;
  /// Asked last, after every other condition of an enter has held. Looking through the UI
  /// sees past elements in front, never into a finger a UI handler took.
  bool passesUiTest(int finger) const {
    return forceThroughUI ? !isTakenByUi(finger) : !isPointerOverUIObject(finger);
  }
  void enter(int finger, engine::Vec2 position);
  void leave(int finger, engine::Vec2 position);

  std::optional<engine::PointHit> touchOn;
  bool forceThroughUI = false;
  bool isOutSceneObject = true;
};

}  // namespace game
