#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class SceneObject;
class Transform;

/// A behaviour attached to a scene object. The engine calls its steps in the frame order:
/// onCreate and onEnable when its object first becomes active (synchronously, inside that
/// activation or inside addComponent), onStart before its first per-frame step, then
/// onPhysicsStep, onUpdate, onLateUpdate and onGui while it is active and enabled, and
/// onDisable and onDestroy at the end. An exception thrown from a step ends that step
/// alone; the engine logs it.
class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  /// Enabling or disabling runs onEnable or onDisable at once when the object is active.
  void setEnabled(bool enabled);
  /// For builders of detached trees: sets the flag without running any step.
  void setEnabledFlagForBuild(bool enabled) { enabled_ = enabled; }
  bool isActiveAndEnabled() const;
  /// True from the moment its destruction is asked for: it gets no further steps.
  bool isDoomed() const { return doomed_; }
  bool hasStarted() const { return started_; }
  Handle<Component> handle() { return Handle<Component>(this); }

  /// The registered type name, or the C++ name when the type was never registered.
  std::string typeName() const;

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  /// Starts a timed sequence under a name; it runs now up to its first suspension and
  /// ends when this component is destroyed or its object deactivated.
  RoutineScheduler::Id startRoutine(std::string name, Routine routine);
  /// The same from a coroutine lambda, kept alive as long as its routine runs (a
  /// coroutine lambda's captures live in the lambda object, not in the coroutine).
  template <class Factory>
  requires std::is_invocable_r_v<Routine, Factory&> RoutineScheduler::Id startRoutine(
      std::string name, Factory factory) {
    auto kept = std::make_shared<Factory>(std::move(factory));
    return startRoutineKeeping(std::move(name), (*kept)(), kept);
  }
  void stopRoutine(RoutineScheduler::Id id);
  /// Stops every running sequence of that name here, the calling one included.
  void stopRoutines(std::string_view name);
  void stopAllRoutines();
  int runningRoutines(std::string_view name) const;

  /// Calls fn after delaySeconds of game time; cancelInvoke(name) drops every pending one.
  void invoke(std::string name, float delaySeconds, std::function<void()> fn);
  /// Calls the registered operation `name` after delaySeconds.
  void invoke(std::string name, float delaySeconds);
  void cancelInvoke(std::string_view name);
  bool isInvoking(std::string_view name) const;

  /// Public state beyond the registered fields, for scene dumps (label text, clip...).
  virtual void describe(nlohmann::json& out) const;

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onPhysicsStep() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 public:
  /// The GUI pass; runs once per frame, after the cameras and the canvas have drawn.
  virtual void onGui() {}
  /// The app is about to quit.
  virtual void onAppQuit() {}

 private:
  RoutineScheduler::Id startRoutineKeeping(std::string name, Routine routine,
                                           std::shared_ptr<void> keepAlive);

  friend class SceneObject;
  friend class Engine;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledLive_ = false;  // onEnable delivered and onDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool doomed_ = false;
  std::size_t liveIndex_ = 0;
};

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return object_->getComponentInParent<T>();
}

}  // namespace engine
