/*
 * Keeps the names already asked for in an engine service, which first creates when there is none.
 */
#include "game/model/run_once.h"

#include <memory>

#include "engine/core/engine.h"

namespace game {

bool RunOnce::first(engine::Engine& engine, std::string_view what) {
  RunOnce* flags = engine.service<RunOnce>();
  if (!flags) flags = &engine.addService(std::make_unique<RunOnce>());
  // emplace reports whether the name was new.
  return flags->done_.emplace(what).second;
}

bool RunOnce::done(engine::Engine& engine, std::string_view what) {
  const RunOnce* flags = engine.service<RunOnce>();
  return flags && flags->done_.contains(what);
}

}  // namespace game
