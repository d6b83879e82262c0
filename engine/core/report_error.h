#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

/// Logs an error that ended one step of the game: where it happened and what it was.
void reportStepError(Log& log, std::string_view where, std::string_view what);

/// Runs fn; an exception ends fn alone and is logged with `where`. Returns false then.
template <class Fn>
bool guardedCall(Log& log, std::string_view where, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    reportStepError(log, where, e.what());
  } catch (...) {
    reportStepError(log, where, "unknown exception");
  }
  return false;
}

}  // namespace engine
