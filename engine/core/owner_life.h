#pragma once

#include <memory>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

class Component;
class SceneObject;

/// Watches an owner's life. The owner is gone once it is freed and, for a scene object or a
/// component, already from the moment its destruction is asked for, since from then on it
/// gets no further steps. A default OwnerLife watches nothing and is never gone. Ask on the
/// main thread, which is where objects are destroyed.
class OwnerLife {
 public:
  OwnerLife() = default;
  explicit OwnerLife(const EngineObject& owner);

  bool gone() const;

 private:
  enum class Kind : unsigned char { Nothing, Other, Object, Component };
  std::weak_ptr<const void> token_;
  const void* owner_ = nullptr;
  Kind kind_ = Kind::Nothing;
};

/// Wraps fn so that it runs only while owner lives (see OwnerLife); called once the owner is
/// gone it does nothing. This is how a callback handed to another object, a tween, a signal
/// or another thread says "this callback dies with me":
///   drag->setOnEndDragCallback(engine::whileAlive(*this, [this](Vec2 v) { release(v); }));
/// Wrap on the main thread; the wrapped call may be carried by another thread and posted back.
template <class Fn>
auto whileAlive(const EngineObject& owner, Fn fn) {
  return [life = OwnerLife(owner), fn = std::move(fn)](auto&&... args) mutable {
    if (!life.gone()) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
