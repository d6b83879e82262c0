/*
 * Writes integers and errors to the engine's log, the two Tools helpers that are more than inline
 * forwards.
 */
#include "game/helpers/tools.h"

#include <string>

#include "engine/core/engine.h"

namespace game {

void Tools::PrintIntArray(engine::Engine& engine, std::span<const int> n) {
  for (const int value : n) engine.log().info(std::to_string(value));
}

void Tools::PrintException(engine::Engine& engine, std::string_view error) {
  engine.log().error(error);
  engine.requestQuit();
}

}  // namespace game
