/*
 * Drives the chat scene through its buttons and checks the exchange between princess and prince,
 * the hearts, the keyboard pages, the bubble pools, the background and the punch effect. Each test
 * builds its own ChatGame, usually lets the opening answer pass, taps, and then runs to chosen
 * moments counted from the tap. Checkpoints have to come in rising order, since game time only
 * runs forward. Many of them sit just before and just after an expected change, so a retimed
 * animation or routine in the game needs its checkpoints moved too. Sending an emoji needs its
 * page shown first.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/games/chat/emoji_button.h"
#include "game/games/chat/heart.h"
#include "game/games/chat/message.h"
#include "tests/game/games/chat/chat_game.h"

using engine::SceneObject;
using game::Heart;
using kestro_test::ChatGame;

namespace {

// New bubbles appear at kEntryY. The next message pushes them up by 3.8 units, so kRestY is 2.2.
constexpr float kEntryY = -1.6f;
constexpr float kRestY = kEntryY + 3.8f;

/// The hearts' count belongs to each test's engine, so no test sees another's hearts.
class Chat : public ::testing::Test {
 protected:
  /// Waits past the prince's opening answer and the end of its cycle.
  static void settle(ChatGame& chat) { chat.runUntil(1.0); }
  /// Settles, sends emoji 5 and waits until its whole burst is out (at most 2.16 s).
  static void releaseABurst(ChatGame& chat) {
    settle(chat);
    // Pages hold four emojis, so emoji 5 is on page 1 (5 / 4) and not on the page shown at the
    // start.
    chat.showPageOf(5);
    chat.sendEmoji(5);
    chat.runUntil(chat.now() + 2.2);
  }
};

int count(const std::vector<ChatGame::Arrival>& arrivals, const std::string& name) {
  int n = 0;
  for (const auto& a : arrivals) n += a.name == name ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(Chat, ThePrinceOpensAboutSixTenthsOfASecondAfterTheStartAndThenWaits) {
  ChatGame chat;
  const auto arrivals = chat.watchUntil(10.0);
  // Ten seconds with a single arrival show that the prince speaks once unasked and then stays
  // silent until something is sent.
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].name, "PrinceMessage");
  EXPECT_GT(arrivals[0].seconds, 0.6);
  EXPECT_LT(arrivals[0].seconds, 0.67);
  SceneObject* bubble = chat.messages().at(0);
  EXPECT_NEAR(bubble->transform().position().x, -1.35f, 1e-4);
  EXPECT_NEAR(bubble->transform().position().y, kEntryY, 1e-4);
  EXPECT_TRUE(chat.game().PoderMandarMensaje);
  EXPECT_FALSE(chat.logged().contains(engine::LogLevel::Error, ""));
}

TEST_F(Chat, OneExchangeRunsAsTheWalkThroughSays) {
  ChatGame chat;
  settle(chat);
  chat.sendEmoji(1);
  // Read after the click's two frames, so the times below count from the landed tap and not from
  // the press.
  const double tap = chat.now();
  EXPECT_EQ(chat.effectsSound(), "send");
  ASSERT_EQ(chat.messages().size(), 2u);
  SceneObject* princess = chat.messages().back();
  SceneObject* prince = chat.messages().front();
  EXPECT_EQ(princess->name(), "PrincessMessage");
  EXPECT_NEAR(princess->transform().position().x, 1.35f, 1e-4);
  EXPECT_FALSE(chat.game().CanSendNew);
  auto* voice = princess->getComponent<engine::AudioSource>();

  chat.runUntil(tap + 0.1);
  EXPECT_NEAR(prince->transform().position().y, kRestY, 1e-4);  // moved up over 0.08 s
  EXPECT_LT(princess->transform().localScale().x, 1.0f);
  chat.runUntil(tap + 0.18);
  // The send lock is still on at 0.18 s and off by 0.27 s. The voice starts between 0.22 s and
  // 0.27 s, when the bubble has reached full size.
  EXPECT_FALSE(chat.game().CanSendNew);
  chat.runUntil(tap + 0.22);
  EXPECT_FALSE(voice->isPlaying());
  chat.runUntil(tap + 0.27);
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_EQ(voice->clip->name(), "emoji_01");
  EXPECT_FLOAT_EQ(princess->transform().localScale().x, 1.0f);
  EXPECT_TRUE(chat.game().CanSendNew);

  chat.runUntil(tap + 2.97);
  // PoderMandarMensaje closes shortly before the answer and opens again after it: true at 2.97 s,
  // false at 3.06 s, still false at 3.2 s with the answer in, and true by 3.26 s.
  EXPECT_TRUE(chat.game().PoderMandarMensaje);
  chat.runUntil(tap + 3.06);
  EXPECT_FALSE(chat.game().PoderMandarMensaje);
  const auto arrivals = chat.watchUntil(tap + 3.2);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].name, "PrinceMessage");
  EXPECT_NEAR(arrivals[0].seconds - tap, 3.12, 0.04);
  EXPECT_FALSE(chat.game().PoderMandarMensaje);
  chat.runUntil(tap + 3.26);
  EXPECT_TRUE(chat.game().PoderMandarMensaje);
  EXPECT_EQ(chat.effectsSound(), "receive");
  // At rest: the princess's bubble above, the answer at the entry, the opening gone.
  ASSERT_EQ(chat.messages().size(), 2u);
  EXPECT_EQ(chat.messages()[0], princess);
  EXPECT_NEAR(princess->transform().position().y, kRestY, 1e-4);
  EXPECT_NEAR(chat.messages()[1]->transform().position().y, kEntryY, 1e-4);
  // The opening bubble goes back to the pool, inactive but not destroyed, which is why the pointer
  // taken at the start can still be used here.
  EXPECT_FALSE(prince->activeSelf());
  EXPECT_EQ(prince->parent(), &chat.at("Pool"));
}

TEST_F(Chat, ThreeSendsWithinThreeSecondsGetOneAnswerAboutThreeSecondsAfterTheFirst) {
  ChatGame chat;
  settle(chat);
  chat.sendEmoji(1);
  const double first = chat.now();
  chat.runUntil(first + 1.0);
  chat.sendEmoji(2);
  chat.runUntil(first + 2.0);
  chat.sendEmoji(3);
  int most = 0;
  const auto arrivals = chat.watchUntil(first + 8.0, &most);
  // If every send had its own answer, they would come about 3.12, 4.12 and 5.12 s after the first
  // send. All of those lie inside the 8 s watched, so a count of one rules them out.
  ASSERT_EQ(count(arrivals, "PrinceMessage"), 1);
  EXPECT_NEAR(arrivals.back().seconds - first, 3.12, 0.04);
  EXPECT_LE(most, 3);
  EXPECT_EQ(chat.messages().size(), 2u);
  EXPECT_EQ(chat.game().runningRoutines("Contestando"), 0);
}

TEST_F(Chat, NeverMoreThanThreeMessagesAndTwoAtRest) {
  ChatGame chat;
  int most = 0;
  chat.watchUntil(1.0, &most);
  for (int i = 0; i < 8; ++i) {
    // i % 4 stays on emojis 0 to 3, all on the first page, so no flip is needed. Sends 0.6 s apart
    // are clear of the quarter-second send lock, and together they run past the first answer, when
    // a third bubble is most likely.
    chat.sendEmoji(i % 4);
    chat.watchUntil(chat.now() + 0.6, &most);
    EXPECT_LE(chat.messages().size(), 3u);
  }
  // Four seconds are enough for an answer to the last send, due after about 3.12 s, and for the
  // surplus bubble to leave.
  chat.watchUntil(chat.now() + 4.0, &most);
  EXPECT_LE(most, 3);
  EXPECT_EQ(chat.messages().size(), 2u);
  for (SceneObject* m : chat.messages()) EXPECT_TRUE(m->activeInHierarchy());
}

TEST_F(Chat, ATapWithinAQuarterSecondOfASendDoesNothingNotEvenASound) {
  ChatGame chat;
  settle(chat);
  chat.sendEmoji(1);
  const double tap = chat.now();
  chat.runUntil(tap + 0.1);
  // The click takes two frames, so this tap lands at about 0.13 s, with the lock from the first
  // send still on.
  chat.sendEmoji(2);
  EXPECT_EQ(chat.messages().size(), 2u);
  EXPECT_EQ(chat.effectsSound(), "send");
  EXPECT_GT(chat.effectsSoundTime(), 0.1);  // the first send's sound, not restarted
}

TEST_F(Chat, ATapWhileThreeMessagesAreCountedPlaysTheSoundAndSendsNothing) {
  ChatGame chat;
  settle(chat);
  chat.showPageOf(5);
  // Two more under the wrapper that no walk recorded: the count stays at three, as it does
  // for a moment when a third bubble arrives.
  for (const char* name : {"A", "B"}) {
    chat->createObject(name, &chat.at("Chat/WrapperMessages"));
  }
  chat.runUntil(chat.now() + 0.05);
  // The opening bubble and the two added objects make three. The short run before this gives the
  // game time to count them.
  ASSERT_EQ(chat.game().lista, 3);
  chat.sendEmoji(5);
  EXPECT_EQ(chat.effectsSound(), "send");
  EXPECT_EQ(chat.messages().size(), 3u);
  chat.runUntil(chat.now() + 1.0);
  // A tap refused because of the message count releases no hearts either, unlike a tap refused
  // around an answer.
  EXPECT_EQ(chat.heartCount(), 0);
  EXPECT_TRUE(chat.game().CanSendNew);
}

TEST_F(Chat, ATapAroundAnAnswerIsRefusedButEmojiFiveStillReleasesHearts) {
  ChatGame chat;
  settle(chat);
  chat.showPageOf(5);
  // Emojis 4 and 5 share page 1, so the second tap needs no flip that would use up the short time
  // around the answer.
  chat.sendEmoji(4);
  const double first = chat.now();
  chat.runUntil(first + 3.05);
  ASSERT_FALSE(chat.game().PoderMandarMensaje);
  chat.sendEmoji(5);
  EXPECT_EQ(chat.effectsSound(), "send");
  // The second tap lands at about 3.08 s, so a burst of 2.16 s is over by about 5.24 s, just
  // inside the watch.
  const auto arrivals = chat.watchUntil(first + 5.3);  // the burst takes up to 2.16 s
  EXPECT_EQ(count(arrivals, "PrincessMessage"), 0);
  EXPECT_EQ(count(arrivals, "PrinceMessage"), 1);
  EXPECT_EQ(chat.heartCount(), 12);
}

struct HeartLimitCase {
  int heartsBefore;
  int heartsAdded;
};

class ChatHeartLimit : public Chat, public ::testing::WithParamInterface<HeartLimitCase> {};

// The limit is checked once, before a burst, and not for each heart: 47 hearts still let a full
// twelve out and end at 59, while 48 let out none.
TEST_P(ChatHeartLimit, EmojiFiveReleasesTwelveHeartsUnlessFortyEightExist) {
  ChatGame chat;
  settle(chat);
  SceneObject& hearts = chat.at("Hearts");
  for (int i = 0; i < GetParam().heartsBefore; ++i) {
    SceneObject* h = chat->instantiate(chat.at("Templates/Heart"), &hearts, true);
    // A limit this high keeps the hearts placed here from rising out of the scene before the final
    // count.
    h->getComponent<Heart>()->setLimitY(1000);
  }
  chat->step();
  ASSERT_EQ(Heart::quantity(*chat), GetParam().heartsBefore);
  chat.showPageOf(5);
  chat.sendEmoji(5);
  // The message goes out either way.
  EXPECT_EQ(chat.messages().back()->name(), "PrincessMessage");
  chat.runUntil(chat.now() + 2.3);
  EXPECT_EQ(chat.heartCount(), GetParam().heartsBefore + GetParam().heartsAdded);
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatHeartLimit,
                         ::testing::Values(HeartLimitCase{0, 12}, HeartLimitCase{47, 12},
                                           HeartLimitCase{48, 0}));

TEST_F(Chat, HeartsOfABurstRiseFromTheLowerHalfAndLeaveAboveTheLimit) {
  ChatGame chat;
  releaseABurst(chat);
  ASSERT_EQ(chat.heartCount(), 12);
  EXPECT_EQ(Heart::quantity(*chat), 12);
  for (const auto& h : chat.at("Hearts").children()) {
    EXPECT_LT(h->transform().position().y, 6.0f);
    // Hearts may stray 3 + 1.65 = 4.65 units to either side, with 0.001 for rounding.
    EXPECT_LE(std::abs(h->transform().position().x), 3.0f + 0.75f * 2.2f + 1e-3f);
  }
  chat.runUntil(chat.now() + 6.0);
  EXPECT_EQ(chat.heartCount(), 0);
  EXPECT_EQ(Heart::quantity(*chat), 0);
}

TEST_F(Chat, ATapBurstsAHeartWithItsSound) {
  ChatGame chat;
  releaseABurst(chat);
  SceneObject* heart = chat.at("Hearts").child(0);
  // Taken before the tap because the tap destroys the heart. Afterwards only the handle may be
  // asked about it, not the plain pointer.
  const engine::Handle<SceneObject> h(heart);
  const engine::Vec3 p = heart->transform().position();
  // Hearts keep rising, so the tap aims about 0.046 units (2.75 / 60) above the position just
  // read.
  chat.tapWorld({p.x, p.y + 2.75f / 60});
  EXPECT_FALSE(h);
  EXPECT_EQ(chat.effectsSound(), "heart_burst");
  EXPECT_EQ(Heart::quantity(*chat), 11);
}

struct PageCase {
  std::vector<std::string> arrows;
  int page;
};

class ChatPages : public Chat, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ChatPages, FlipsWrapAroundBothWays) {
  ChatGame chat;
  settle(chat);
  for (const std::string& arrow : GetParam().arrows) {
    chat.click("Canvas/" + arrow);
    // The arrows ignore taps during their animation, which is over by 0.27 s. Without this wait
    // the second and third taps of a case would be lost.
    chat.runUntil(chat.now() + 0.3);
  }
  EXPECT_EQ(chat.game().nextCounter, GetParam().page);
  // The three pages wrap: three taps to the right go 1, 2, 0, and one to the left from 0 gives 2.
  // Exactly the page that nextCounter names may be active.
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(chat.at("Canvas/Keyboard/EmojiPage" + std::to_string(p)).activeSelf(),
              p == GetParam().page);
  }
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatPages,
                         ::testing::Values(PageCase{{"ArrowRight"}, 1},
                                           PageCase{{"ArrowRight", "ArrowRight"}, 2},
                                           PageCase{{"ArrowRight", "ArrowRight", "ArrowRight"}, 0},
                                           PageCase{{"ArrowLeft"}, 2},
                                           PageCase{{"ArrowLeft", "ArrowRight"}, 0}));

TEST_F(Chat, ArrowTapsDuringTheArrowAnimationDoNothing) {
  ChatGame chat;
  settle(chat);
  chat.click("Canvas/ArrowRight");
  const double flip = chat.now();
  EXPECT_FALSE(chat.game().CanNext);
  chat.runUntil(flip + 0.1);
  // With two frames a click, these land at about 0.13 s and 0.17 s, both inside the animation, so
  // neither arrow may change the page.
  chat.click("Canvas/ArrowRight");
  chat.click("Canvas/ArrowLeft");
  EXPECT_EQ(chat.game().nextCounter, 1);
  chat.runUntil(flip + 0.27);
  EXPECT_TRUE(chat.game().CanNext);
  EXPECT_NEAR(chat.at("Canvas/ArrowRight").transform().localScale().x, 1.2f, 1e-3);
  chat.click("Canvas/ArrowRight");
  EXPECT_EQ(chat.game().nextCounter, 2);
}

TEST_F(Chat, AFlipPopsInThePagesButtonsButNotItsLastChild) {
  ChatGame chat;
  settle(chat);
  chat.click("Canvas/ArrowRight");
  SceneObject& page = chat.at("Canvas/Keyboard/EmojiPage1");
  // Writing i + 1 < childCount() skips the last child and cannot wrap around, as childCount() - 1
  // would on an empty page.
  for (std::size_t i = 0; i + 1 < page.childCount(); ++i) {
    EXPECT_LT(page.child(i)->transform().localScale().x, 1.0f) << page.child(i)->name();
  }
  EXPECT_EQ(page.child(page.childCount() - 1)->transform().localScale().x, 1.0f);
  chat.runUntil(chat.now() + 0.12);
  for (const auto& c : page.children()) EXPECT_FLOAT_EQ(c->transform().localScale().x, 1.0f);
}

TEST_F(Chat, InitAgainClearsMessagesAndHeartsAndThePrinceOpensAgain) {
  ChatGame chat;
  releaseABurst(chat);
  ASSERT_EQ(Heart::quantity(*chat), 12);
  ASSERT_EQ(chat.messages().size(), 2u);
  chat.game().Init();
  const double start = chat.now();
  // Init empties the message list at once, while the hearts are checked after one more frame.
  EXPECT_TRUE(chat.messages().empty());
  chat->step();
  EXPECT_EQ(chat.heartCount(), 0);
  EXPECT_EQ(Heart::quantity(*chat), 0);
  const auto arrivals = chat.watchUntil(start + 5.0);
  // The new game's opening answer ends every answer cycle, the old game's too.
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].name, "PrinceMessage");
  EXPECT_NEAR(arrivals[0].seconds - start, 0.63, 0.04);
  // The hearts' count keeps working over many games.
  for (int game = 0; game < 5; ++game) {
    chat.showPageOf(5);
    chat.sendEmoji(5);
    chat.runUntil(chat.now() + 1.0);
    EXPECT_GT(chat.heartCount(), 0);
    // Init comes 1 s into a burst that can last 2.16 s. The second that follows is long enough for
    // the opening answer, so the next round's send is accepted again.
    chat.game().Init();
    chat.runUntil(chat.now() + 1.0);
  }
  // A burst under way goes on into the new game; once its hearts have risen away the count
  // is back to nothing.
  chat.runUntil(chat.now() + 6.0);
  EXPECT_EQ(chat.heartCount(), 0);
  EXPECT_EQ(Heart::quantity(*chat), 0);
}

TEST_F(Chat, LeavingTheSceneGivesBackTheHeartsCount) {
  {
    ChatGame chat;
    releaseABurst(chat);
    ASSERT_EQ(Heart::quantity(*chat), 12);
    // The count is kept per engine, so it has to be read while this engine still lives. Loading an
    // empty scene removes the hearts without ending the engine.
    chat->sceneManager().loadSceneFromJson(engine::Json::parse(R"({"objects": []})"), "Empty");
    EXPECT_EQ(Heart::quantity(*chat), 0);
  }
}

struct OffsetCase {
  int emoji;
  float offsetY;
};

class ChatOffsets : public Chat, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ChatOffsets, ThePrincessesEmojiFiveSitsHigherInItsBubble) {
  ChatGame chat;
  settle(chat);
  chat.showPageOf(GetParam().emoji);
  chat.sendEmoji(GetParam().emoji);
  // The emoji sits two levels down, as the first child of the bubble's first child.
  SceneObject* emoji = chat.messages().back()->child(0)->child(0);
  EXPECT_EQ(emoji->name(), "Emoji" + std::to_string(GetParam().emoji));
  EXPECT_FLOAT_EQ(emoji->transform().localPosition().y, GetParam().offsetY);
  EXPECT_FLOAT_EQ(emoji->transform().localScale().x, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatOffsets,
                         ::testing::Values(OffsetCase{5, 0.25f}, OffsetCase{3, 0.0f},
                                           OffsetCase{1, 0.0f}));

TEST_F(Chat, ABubblesEmojiBlendsIntoIdleKeyboardAfterOneAndAHalfSeconds) {
  ChatGame chat;
  settle(chat);
  chat.sendEmoji(1);  // emoji 1 has "idle-keyboard"
  const double tap = chat.now();
  auto* skeleton =
      chat.messages().back()->child(0)->child(0)->getComponent<engine::SkeletalAnimation>();
  chat.runUntil(tap + 1.45);
  EXPECT_EQ(skeleton->currentAnimation(), "idle-chat");
  chat.runUntil(tap + 1.55);
  EXPECT_EQ(skeleton->currentAnimation(), "idle-keyboard");
  // currentAnimation() already names the new animation while the blend runs, so the length of the
  // blend, 1 s, is checked separately.
  EXPECT_FLOAT_EQ(skeleton->state().current(0)->mixDurationSeconds, 1.0f);
}

TEST_F(Chat, AnEmojiWithoutIdleKeyboardKeepsIdleChat) {
  ChatGame chat;
  settle(chat);
  chat.sendEmoji(3);  // the party face has no "idle-keyboard"
  auto* skeleton =
      chat.messages().back()->child(0)->child(0)->getComponent<engine::SkeletalAnimation>();
  // Runs well past the 1.5 s at which other emojis switch, so a late switch or a logged error
  // would show.
  chat.runUntil(chat.now() + 2.5);
  EXPECT_EQ(skeleton->currentAnimation(), "idle-chat");
  EXPECT_FALSE(chat.logged().contains(engine::LogLevel::Error, ""));
}

TEST_F(Chat, ASendWithNoFreeBubbleIsSkippedAndLogged) {
  ChatGame chat([](engine::Json& scene) {
    for (auto& o : scene["objects"]) {
      if (o["name"] != "Game") continue;
      for (auto& c : o["components"]) {
        if (c["type"] == "MessagePool") c["CanSpawnNews"] = false;
      }
    }
    // Both settings are needed to leave the princess without a bubble: none made up front, and
    // none added on demand. The Prince's pool keeps its own size, so the opening answer still
    // comes.
    kestro_test::poolOf(scene, "PrincessMessage")["sinze"] = 0;
  });
  settle(chat);
  chat.sendEmoji(1);
  EXPECT_TRUE(chat.logged().contains(engine::LogLevel::Warning,
                                     "no free bubble of tag "
                                     "\"PrincessMessage\""));
  EXPECT_EQ(chat.messages().size(), 1u);
  // A skipped send must not leave the send lock on, or later taps would do nothing.
  EXPECT_TRUE(chat.game().CanSendNew);
  const auto arrivals = chat.watchUntil(chat.now() + 5.0);
  EXPECT_TRUE(arrivals.empty());  // nothing was sent, so nothing is answered
}

TEST_F(Chat, AnAnswerWithNoFreeBubbleIsSkippedAndTheGameGoesOn) {
  ChatGame chat([](engine::Json& scene) {
    kestro_test::poolOf(scene, "PrinceMessage")["sinze"] = 0;
    for (auto& o : scene["objects"]) {
      if (o["name"] != "Game") continue;
      for (auto& c : o["components"]) {
        if (c["type"] == "MessagePool") c["CanSpawnNews"] = false;
      }
    }
  });
  chat.runUntil(1.0);
  EXPECT_TRUE(chat.messages().empty());
  EXPECT_TRUE(chat.logged().contains(engine::LogLevel::Warning,
                                     "no free bubble of tag \"PrinceMessage\", so this answer"));
  // The skipped answer still has to open sending again. The send that follows proves it by putting
  // one bubble in the empty list.
  EXPECT_TRUE(chat.game().PoderMandarMensaje);
  chat.sendEmoji(2);
  EXPECT_EQ(chat.messages().size(), 1u);
}

TEST_F(Chat, ASecondPressOfAnEmojiButtonWithinItsFeedbackGetsNone) {
  ChatGame chat;
  settle(chat);
  const std::string path = "Canvas/Keyboard/EmojiPage0/Emoji2Button";
  auto& button = *chat.at(path).getComponent<game::EmojiButton>();
  chat.click(path);
  const double press = chat.now();
  EXPECT_FALSE(button.CanPush);
  chat.runUntil(press + 0.2);
  const float scale = chat.at(path).transform().localScale().x;
  chat.click(path);  // lands at about 0.23 s, while it is still growing back
  // Feedback that started over would shrink the button below the scale just read, and it could not
  // be finished by 0.26 s.
  EXPECT_GE(chat.at(path).transform().localScale().x, scale);
  chat.runUntil(press + 0.26);
  EXPECT_TRUE(button.CanPush);
  EXPECT_FLOAT_EQ(chat.at(path).transform().localScale().x, 1.0f);
}

TEST_F(Chat, TheBackgroundDriftsWithoutAGap) {
  ChatGame chat;
  for (double t : {0.5, 5.0, 9.9, 10.1, 15.0, 20.1, 25.0, 30.1, 37.0}) {
    chat.runUntil(t);
    // The pieces are 24 units wide; the widest view (a 2:1 screen) shows x from -10.8
    // to 10.8.
    constexpr float kHalf = 12, kEdge = 10.8f;
    // right becomes the farthest right end among pieces covering the view's left edge, and left
    // the nearest left end among those covering its right edge. With pieces at -5 and 19 both
    // become 7, so they meet. If no piece covers an edge, the starting values stay 21.6 apart and
    // the check fails.
    float left = kEdge, right = -kEdge;
    for (int k = 0; k < 3; ++k) {
      SceneObject& piece = chat.at("Background/BackgroundPiece" + std::to_string(k));
      if (!piece.activeInHierarchy()) continue;
      const float x = piece.transform().position().x;
      if (x - kHalf <= -kEdge + 0.05f && x + kHalf > right) right = x + kHalf;
      if (x + kHalf >= kEdge - 0.05f && x - kHalf < left) left = x - kHalf;
    }
    EXPECT_GE(right + 0.05f, left) << "a gap in the background at " << t << " s";
  }
}

TEST_F(Chat, ThePieceWaitingItsTurnStaysOutOfViewOnAWidePhone) {
  ChatGame chat;
  chat.runUntil(5);
  // Piece 2 sets off at 10 s; until then its edge must not show on a 2:1 screen.
  const float x = chat.at("Background/BackgroundPiece2").transform().position().x;
  // The piece reaches 12 units to either side of its middle, so the middle must be at -22.8 or
  // further left.
  EXPECT_LE(x + 12, -10.8f);
}

TEST_F(Chat, ThePunchPopsTwoSpritesThatFadeAndGoOneAfterTheOther) {
  ChatGame chat;
  settle(chat);
  chat.showPageOf(8);
  chat.sendEmoji(8);  // the boxing glove's button also plays the punch
  const double punch = chat.now();
  // Finished punch sprites are switched off and not destroyed, so these references hold through
  // both punches.
  auto& first = *chat.at("Effects/Punch1").getComponent<engine::SpriteRenderer>();
  auto& second = *chat.at("Effects/Punch2").getComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(first.object().activeSelf());
  EXPECT_TRUE(second.object().activeSelf());
  chat.runUntil(punch + 0.26);  // shrinking from 0.5 to 0.4, not yet fading
  EXPECT_GT(first.transform().localScale().x, 0.4f);
  EXPECT_LT(first.transform().localScale().x, 0.5f);
  EXPECT_EQ(first.color.a, 1.0f);
  chat.runUntil(punch + 0.45);
  EXPECT_GT(first.color.a, 0.0f);
  EXPECT_LT(first.color.a, 1.0f);
  // The second sprite runs later than the first: still opaque while the first fades, still there
  // at 0.62 s when the first is gone, and gone itself by 0.82 s.
  EXPECT_EQ(second.color.a, 1.0f);
  chat.runUntil(punch + 0.62);
  EXPECT_FALSE(first.object().activeSelf());
  EXPECT_TRUE(second.object().activeSelf());
  chat.runUntil(punch + 0.82);
  EXPECT_FALSE(second.object().activeSelf());
  // A second punch starts again from opaque white.
  chat.click(ChatGame::emojiButton(8));
  EXPECT_TRUE(first.object().activeSelf());
  // The first punch faded this sprite's alpha away, so the colour has to be set back or a second
  // punch would stay invisible.
  EXPECT_EQ(first.color, engine::Color(1, 1, 1, 1));
}
