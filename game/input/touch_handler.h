#pragma once

#include "game/input/dispatch/touch_dispatcher.h"

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

class TouchHandlerInterface;

/// The older dispatcher: a face over the same frame's touches (TouchRoute) and the same
/// phase table as TouchHandlerExtended, with a single-touch filter and one listener called
/// directly after the phase table. It neither persists nor removes
/// duplicates, so any number of them may sit in a scene.
class TouchHandler : public TouchDispatcher {
 public:
  inline static engine::Handle<TouchHandler> instance;

  /// When false only finger 0 (and the desktop mouse) is dispatched.
  bool multitouch = false;

  /// The dispatcher Init made in this engine, or null.
  static TouchHandler* of(engine::Engine& engine);
  /// Creates "[TouchHandler]" with a TouchHandler as the instance, unless the engine has one.
  static void Init(engine::Engine& engine);
  void SetActive(bool value) { active_ = value; }

  /// Stores one listener, called directly for began, moved and ended.
  void setTouchHandlerInterface(TouchHandlerInterface& listener);

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onUpdate() override;

 private:
  bool active_ = true;
  engine::Handle<TouchHandlerInterface> listener_;
};

}  // namespace game
