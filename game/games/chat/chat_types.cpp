#include "game/games/chat/chat_types.h"

#include "engine/core/engine.h"

namespace game {

void registerChatTypes(engine::Engine& /*engine*/) {}

}  // namespace game
