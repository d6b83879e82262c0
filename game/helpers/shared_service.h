#pragma once

#include <memory>

#include "engine/core/engine.h"

namespace game {

/// The one T of this engine, made on first use and kept as an engine service until the
/// engine goes. State every component of the running game shares lives here rather than
/// in statics, so that two engines (as in tests) never share it and nothing needs resetting.
template <class T>
T& sharedService(engine::Engine& engine) {
  if (T* existing = engine.service<T>()) return *existing;
  return engine.addService(std::make_unique<T>());
}

}  // namespace game
