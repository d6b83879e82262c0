#pragma once

#include "game/games/chat/object_pooling.h"

namespace game {

/// The chat's pool: an ObjectPooling the chat controller finds by this type.
class MessagePool : public ObjectPooling {};

}  // namespace game
