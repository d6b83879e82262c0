/*
 * Enters the chat's component types into the engine's registry. Most of them list their own fields
 * and operations; MessagePool is described here through its base.
 */
#include "game/games/chat/chat_types.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "game/games/chat/emoji_button.h"
#include "game/games/chat/game_controller_valmora.h"
#include "game/games/chat/heart.h"
#include "game/games/chat/message.h"
#include "game/games/chat/message_pool.h"
#include "game/games/chat/object_pooling.h"

namespace game {

void registerChatTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  ObjectPooling::registerType(types);
  // MessagePool adds no fields here and names ObjectPooling, registered just above, as its base.
  types.add<MessagePool>("MessagePool").base<ObjectPooling>(types);
  Message::registerType(types);
  Heart::registerType(types);
  EmojiButton::registerType(types);
  GameControllerValmora::registerType(types);
}

}  // namespace game
