#pragma once

#include "engine/core/component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// The game component of the menu scene. The menu's icons look it up; selectGame is kept
/// for them and has no effect.
class Game : public engine::Component {
 public:
  /// The built-in games by their historical values (two share 1).
  enum class BuiltInGames : int {
    GamePhone = 1,
    GameDJ = 1,
    GameGuacamole = 2,
    GameRoulette = 3,
    GameSpace = 0,
    GameMachine = 5,
  };

  void selectGame(int game);

  static void registerType(engine::TypeRegistry& types);
};

/// A UI marker of the menu scene; it does nothing.
class GameUI : public engine::Component {};

}  // namespace game
