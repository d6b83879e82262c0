#pragma once

#include "game/input/dispatch/touch_dispatcher.h"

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
class TouchHandlerExtended : public TouchDispatcher {
 public:
  inline static engine::Handle<TouchHandlerExtended> instance;

  bool active = true;

  /// The engine's dispatcher, or null before Init; listeners register with this one, so
  /// that a second engine (as in tests) never hands its touches to the first one's objects.
  static TouchHandlerExtended* of(engine::Engine& engine);
  /// Creates the dispatcher on a new object "[TouchHandler]" unless the engine has one.
  static void Init(engine::Engine& engine);
  void SetActive(bool value) { active = value; }

  /// Subscribes the listener's five touch operations, one to each event; the ids it returns
  /// remove exactly those.
  TouchSubscriptionIds setTouchHandlerInterface(TouchHandlerInterface& listener);
  void removeTouchHandlerInterface(const TouchSubscriptionIds& ids);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
};

}  // namespace game
