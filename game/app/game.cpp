/*
 * Registers the menu's Game component, the GameUI marker and the BuiltInGames names; selectGame
 * has an empty body, so calling it changes nothing.
 */
#include "game/app/game.h"

#include "engine/core/type_registry.h"

namespace game {

void Game::selectGame(int /*game*/) {}

void Game::registerType(engine::TypeRegistry& types) {
  types.add<Game>("Game").operation("selectGame", &Game::selectGame);
  types.add<GameUI>("GameUI");
  // GamePhone and GameDJ both stand for 1, so the number alone cannot tell them apart.
  types.addEnum<BuiltInGames>({{"GamePhone", BuiltInGames::GamePhone},
                               {"GameDJ", BuiltInGames::GameDJ},
                               {"GameGuacamole", BuiltInGames::GameGuacamole},
                               {"GameRoulette", BuiltInGames::GameRoulette},
                               {"GameSpace", BuiltInGames::GameSpace},
                               {"GameMachine", BuiltInGames::GameMachine}});
}

}  // namespace game
