/*
 * Lets a component switch itself on and off, run routines and schedule delayed calls. Switching
 * goes to the engine, which brings the component live or ends that; routines and delayed calls go
 * to the engine's scheduler with this component as their owner. Both are reached through object_,
 * so the component must be attached to an object first.
 */
#include "engine/core/component.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {

Transform& Component::transform() const {
  return object_->transform();
}
Engine& Component::engine() const {
  return object_->engine();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine& e = engine();
  if (enabled) {
    if (object_->activeInHierarchy() && !doomed_) {
      e.createIfNeeded(*this);
      // Creation can run the component's own code, which may disable it, deactivate its object or
      // already bring it live, so the state is checked again.
      if (enabled_ && !enabledLive_ && object_->activeInHierarchy()) e.enableLive(*this);
    }
  } else if (enabledLive_) {
    // Reached only while live, so disabling a component that was not live just clears the flag.
    e.disableLive(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !doomed_ && object_->activeInHierarchy();
}

std::string Component::typeName() const {
  if (const TypeInfo* t = engine().types().typeOf(*this)) return t->name;
  return typeid(*this).name();
}

RoutineScheduler::Id Component::startRoutine(std::string name, Routine routine) {
  return startRoutineKeeping(std::move(name), std::move(routine), nullptr);
}

RoutineScheduler::Id Component::startRoutineKeeping(std::string name, Routine routine,
                                                    std::shared_ptr<void> keepAlive) {
  // The component's own enabled flag is not tested: a disabled component on an active object can
  // still start a routine. A result of 0 means nothing was started.
  if (doomed_ || !object_->activeInHierarchy()) {
    engine().log().error("Cannot start routine \"" + name + "\" on \"" + object_->path() +
                         "\": its object is inactive or being destroyed; activate it first");
    return 0;
  }
  return engine().routines().start(this, std::move(name), std::move(routine), std::move(keepAlive));
}

void Component::stopRoutine(RoutineScheduler::Id id) {
  engine().routines().stop(id);
}
void Component::stopRoutines(std::string_view name) {
  engine().routines().stopByName(this, name);
}
void Component::stopAllRoutines() {
  engine().routines().stopAll(this);
}
int Component::runningRoutines(std::string_view name) const {
  return engine().routines().countRunning(this, name);
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  // Only a doomed component is refused, and silently; unlike startRoutine, this accepts an
  // inactive object.
  if (doomed_) return;
  engine().routines().schedule(this, std::move(name), delaySeconds, std::move(fn));
}

void Component::invoke(std::string name, float delaySeconds) {
  // Copied before name is moved away, because the callback needs it later. The operation is looked
  // up when the delay ends, so an unregistered name throws then and not here.
  std::string op = name;
  invoke(std::move(name), delaySeconds, [this, op] {
    if (!engine().types().callOperation(*this, op, {})) {
      throw std::invalid_argument("no operation \"" + op + "\" registered on " + typeName());
    }
  });
}

void Component::cancelInvoke(std::string_view name) {
  engine().routines().cancelByName(this, name);
}
bool Component::isInvoking(std::string_view name) const {
  return engine().routines().isScheduled(this, name);
}

void Component::describe(nlohmann::json&) const {}

}  // namespace engine
