#pragma once

#include "engine/core/component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// The press feedback of an emoji button: a quick shrink and return, during which further
/// presses get none.
class EmojiButton : public engine::Component {
 public:
  bool CanPush = true;

  void PushEmoji();

  static void registerType(engine::TypeRegistry& types);
};

}  // namespace game
