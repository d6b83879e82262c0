/*
 * Plays a press animation guarded by one flag: PushEmoji clears CanPush, and the end of the
 * sequence sets it again.
 */
#include "game/games/chat/emoji_button.h"

#include "engine/core/engine.h"
#include "engine/core/owner_life.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"

namespace game {

void EmojiButton::PushEmoji() {
  if (!CanPush) return;
  CanPush = false;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  // The two steps run one after the other, so the button ignores presses for about 0.24 s.
  tweens.sequence()
      .append(tweens.scaleTo(transform(), {0.75f, 0.75f, 0.75f}, 0.12f))
      .append(tweens.scaleTo(transform(), {1, 1, 1}, 0.12f))
      .onComplete(engine::whileAlive(*this, [this] { CanPush = true; }));
}

void EmojiButton::registerType(engine::TypeRegistry& types) {
  types.add<EmojiButton>("EmojiButton")
      .field("CanPush", &EmojiButton::CanPush)
      .operation("PushEmoji", &EmojiButton::PushEmoji);
}

}  // namespace game
