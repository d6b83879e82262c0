#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace game {

/// The one T of this engine, made on first use and kept as an engine service until the
/// engine goes. State every component of the running game shares lives here rather than
/// in statics, so that two engines (as in tests) never share it and nothing needs resetting.
template <class T>
T& sharedService(engine::Engine& engine) {
  if (T* existing = engine.service<T>()) return *existing;
  return engine.addService(std::make_unique<T>());
}

/// The one T of this engine that the whole game reaches (the engine's own "instance"),
/// empty until set and again once that component is gone.
template <class T>
engine::Handle<T>& engineInstance(engine::Engine& engine) {
  struct Slot {
    engine::Handle<T> held;
  };
  return sharedService<Slot>(engine).held;
}

}  // namespace game
