/*
 * Hands control to the engine's runner, passing the function that registers the game's types.
 */
#include "engine/runner/runner.h"
#include "game/register_game_types.h"

int main(int argc, char** argv) {
  return engine::runKestro(argc, argv, game::registerGameTypes);
}
