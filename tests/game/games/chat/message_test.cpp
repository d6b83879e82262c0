/*
 * Takes a bubble and an emoji from the chat scene's pool, joins them with spawn, and checks the
 * voice delay and what deactivation undoes. Deactivating a bubble is how it is given back: that
 * call also returns the emoji to the pool's object and restores the bubble's scale. The scene must
 * have run briefly first, so that the pool has been filled.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/games/chat/heart.h"
#include "game/games/chat/message.h"
#include "game/games/chat/message_pool.h"
#include "tests/game/games/chat/chat_game.h"

using engine::SceneObject;
using kestro_test::ChatGame;

namespace {

/// Bubbles and emojis taken from the scene's own pool by hand, as the controller does.
class Bubble : public ::testing::Test {
 protected:
  Bubble() { chat.runUntil(0.1); }
  game::MessagePool& pool() { return *chat.at("Game").getComponent<game::MessagePool>(); }
  // The bubble is activated and parented before spawn. emojiOut hands back the emoji for tests
  // that follow it after the bubble is given up.
  game::Message& mount(int emoji, SceneObject** emojiOut = nullptr) {
    SceneObject* bubble = pool().GetObjPool("PrincessMessage");
    SceneObject* e = pool().GetObjPool(std::to_string(emoji));
    bubble->setActive(true);
    bubble->setParent(&chat.at("Chat/WrapperMessages"), true);
    auto& m = *bubble->getComponent<game::Message>();
    m.spawn(*e, chat.game().audioClipsEmojis[static_cast<std::size_t>(emoji)], 0, &chat.at("Pool"));
    if (emojiOut) *emojiOut = e;
    return m;
  }
  ChatGame chat;
};

}  // namespace

TEST_F(Bubble, ItsVoicePlaysAQuarterSecondAfterTheSpawnNotAtOnce) {
  game::Message& m = mount(4);
  const double spawned = chat.now();
  EXPECT_FALSE(m.audioSource->isPlaying());
  // The voice is due 0.25 s after the spawn, so 0.23 and 0.26 enclose it with more than a frame
  // between them.
  chat.runUntil(spawned + 0.23);
  EXPECT_FALSE(m.audioSource->isPlaying());
  chat.runUntil(spawned + 0.26);
  EXPECT_TRUE(m.audioSource->isPlaying());
  EXPECT_EQ(m.audioSource->clip->name(), "emoji_04");
}

TEST_F(Bubble, ADeactivatedBubbleGivesItsEmojiBackAtOnceAndResetsItsScale) {
  SceneObject* emoji = nullptr;
  game::Message& m = mount(6, &emoji);
  // Taken while the first bubble is still active, so the pool has to return a different one.
  SceneObject* next = pool().GetObjPool("PrincessMessage");
  ASSERT_NE(next, &m.object());
  m.object().transform().setLocalScale({0.4f, 0.4f, 0.4f});
  m.object().setActive(false);
  EXPECT_EQ(emoji->parent(), &chat.at("Pool"));
  EXPECT_FALSE(emoji->activeSelf());
  EXPECT_EQ(m.object().child(0)->childCount(), 0u);
  EXPECT_EQ(m.object().transform().localScale(), engine::Vec3(1, 1, 1));
  // The freed emoji can be mounted in the next bubble straight away.
  next->setActive(true);
  next->getComponent<game::Message>()->spawn(*emoji, {}, 0, &chat.at("Pool"));
  EXPECT_EQ(emoji->parent(), next->child(0));
  EXPECT_TRUE(emoji->activeInHierarchy());
}

TEST_F(Bubble, ABubbleGivenBackBeforeItsVoiceStaysSilentWhenTakenAgain) {
  game::Message& m = mount(4);
  chat.runUntil(chat.now() + 0.1);
  m.object().setActive(false);
  // The bubble was given up at 0.1 s, before its voice was due at 0.25 s; two more seconds would
  // reveal a delayed start that was not cancelled.
  chat.runUntil(chat.now() + 2.0);
  EXPECT_FALSE(chat.logged().contains(engine::LogLevel::Error, ""));
  EXPECT_FALSE(m.audioSource->isPlaying());
}
