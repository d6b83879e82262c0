#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math/vec2.h"
#include "game/input/dispatch/touch_channels.h"

namespace game {

/// The base of every touch listener: registers its five touch operations with the
/// app-wide dispatcher on its first frame, unregisters them when destroyed, and reaches
/// the list of fingers that touchable objects hold, which the engine's TouchRoute owns.
class TouchHandlerInterface : public engine::Component {
 public:
  virtual void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) = 0;
  virtual void ontouchStationary(int touchFingerId, engine::Vec2 touchPosition) = 0;
  virtual void onTouchMoved(int touchFingerId, engine::Vec2 touchPosition) = 0;
  virtual void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) = 0;
  virtual void onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) = 0;

  int fingerHeld() const { return actualTouchFingerId; }
  /// The fingers held by touchable objects, shared by all listeners of the engine's game.
  static const std::vector<int>& heldFingers(engine::Engine& engine);

 protected:
  int actualTouchFingerId = -1;
  TouchSubscriptionIds touchSubscriptions_;

  /// Subclasses with a first frame of their own call this first.
  void onStart() override;
  void onDestroy() override;
  /// True when the UI had the finger this frame (it comes first on every finger's route):
  /// a UI element lay under that finger's own point, or a UI handler holds its press.
  bool isPointerOverUIObject(int touchFingerId) const;
  /// The same for the pointer the engine reports as the mouse (the primary touch).
  bool isPointerOverUIObject() const;
  /// True when a UI handler took the finger's press (a button, a scroll list): the finger is
  /// the UI's until it lifts, even for listeners that look through UI elements.
  bool isTakenByUi(int touchFingerId) const;

  bool holdsFinger(int fingerId) const;
  void holdFinger(int fingerId);
  void releaseFinger(int fingerId);
};

/// Subscribes the listener's five operations, one to each of a dispatcher's events, for as
/// long as the listener lives; the ids remove exactly those.
TouchSubscriptionIds subscribeListener(TouchChannels& channels, TouchHandlerInterface& listener);
void unsubscribeListener(TouchChannels& channels, const TouchSubscriptionIds& ids);

}  // namespace game
