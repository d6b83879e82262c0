/*
 * Mounts a pooled emoji in a chat bubble, times its animation and voice, and gives it back when
 * the bubble is disabled. spawn stores the links and schedules two delayed calls; onDisable
 * cancels those calls and drops the links to the emoji, so the next spawn starts fresh.
 */
#include "game/games/chat/message.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/skeleton/skeletal_animation.h"

namespace game {

void Message::onCreate() {
  audioSource = getComponent<engine::AudioSource>();
}

void Message::spawn(engine::SceneObject& emojiObject, engine::AssetRef<engine::AudioClip> audioClip,
                    float OffsetY, engine::SceneObject* paretPool) {
  emoji = &emojiObject;
  emojiObject.setActive(true);
  engine::SceneObject& holder = engine::require(object().child(0), "emoji holder (first child)");
  emojiObject.setParent(&holder, true);
  // Local scale and position are relative to the parent, so they are set after the emoji has moved
  // under the holder.
  emojiObject.transform().setLocalScale({0.8f, 0.8f, 0.8f});
  emojiObject.transform().setLocalPosition({0, OffsetY, 0});
  parentPooling = paretPool;
  if (audioSource) audioSource->clip = std::move(audioClip);
  skeletonAnimation = emojiObject.getComponent<engine::SkeletalAnimation>();
  if (skeletonAnimation) skeletonAnimation->state().setAnimation(0, "idle-chat", true);
  // A bubble taken again before its earlier calls came must not get them.
  cancelInvoke(kCompleteAnimation);
  cancelInvoke(kPlayAudio);
  invoke(kCompleteAnimation, 1.5f, [this] { completeAnimation(); });
  invoke(kPlayAudio, 0.25f, [this] { PlayAudio(); });
}

void Message::completeAnimation() {
  engine::SkeletalAnimation* skeleton = skeletonAnimation.get();
  // An emoji without "idle-keyboard" goes on looping the "idle-chat" that spawn started.
  if (!skeleton || !skeleton->state().data().findAnimation("idle-keyboard")) return;
  if (engine::TrackEntry* entry = skeleton->state().setAnimation(0, "idle-keyboard", true)) {
    entry->mixDurationSeconds = 1.0f;
  }
}

void Message::PlayAudio() {
  if (audioSource) audioSource->play();
}

void Message::onDisable() {
  cancelInvoke(kCompleteAnimation);
  cancelInvoke(kPlayAudio);
  // While the scene is torn down the emoji goes with its bubble.
  if (engine::SceneObject* mounted = emoji.get(); mounted && !mounted->isDoomed()) {
    // Without a usable home the emoji stays under the bubble, but it is still deactivated below.
    if (engine::SceneObject* home = parentPooling.get(); home && !home->isDoomed()) {
      mounted->setParent(home, true);
    }
    mounted->setActive(false);
  }
  emoji.reset();
  skeletonAnimation.reset();
  // Undoes any scale left on the bubble, so its next use begins at normal size.
  if (!object().isDoomed()) transform().setLocalScale({1, 1, 1});
}

void Message::registerType(engine::TypeRegistry& types) {
  types.add<Message>("Message")
      .field("audioSource", &Message::audioSource)
      .field("emoji", &Message::emoji)
      .field("skeletonAnimation", &Message::skeletonAnimation)
      .field("parentPooling", &Message::parentPooling);
}

}  // namespace game
