/*
 * Plays the shipped memory pairs scene by tapping its cards, from the first deal of three pairs
 * through matches, misses and the reward to the larger deal of four, and also checks target sizes
 * and two minutes of random play. The deal is random, so the tests ask the controller which
 * picture each card holds and choose a match or a miss from that. Timing is checked in whole
 * frames counted from the return of tap(), which is the frame a card starts to turn. Extra frames
 * inside tap() would therefore shift the exact checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/runner/click_point.h"
#include "game/animation/flip_card.h"
#include "game/animation/reward_celebration.h"
#include "game/games/memorypairs/game_controller_memory_pairs.h"
#include "game/input/empty_tap_answer.h"
#include "game/model/localized_voice.h"
#include "game/model/multilanguage_manager.h"
#include "tests/game/games/minigame_layout.h"
#include "tests/game/games/random_play.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;
// Indexed by the number pictureOf() returns, so the order must follow the scene's pictures:
// picture 3 has to be heard as animal_duck.
const char* const kAnimals[] = {"cat", "dog", "cow", "duck", "pig", "sheep"};

/// The shipped memory pairs, played by tapping its cards.
class MemoryPairs : public ::testing::Test {
 protected:
  MemoryPairs() {
    e->screen().setSize(960, 540);
    std::ifstream in(kSource / "assets/scenes/MgMemoryPairs.json");
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), "MgMemoryPairs"));
    e->runFor(1);  // the deal
    game = e->findObject("Game")->getComponent<game::GameControllerMemoryPairs>();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  SceneObject& card(int i) { return at("Cards/Card" + std::to_string(i)); }
  game::FlipCard& flip(int i) {
    return *at("Cards/Card" + std::to_string(i) + "/Flip").getComponent<game::FlipCard>();
  }
  bool playing(const std::string& path) {
    return at(path).getComponent<AudioSource>()->isPlaying();
  }
  /// A finger taps the card; returns once its button has acted (the frame the card starts
  /// to turn, when it turns).
  void tap(int i) {
    std::string why;
    const auto p = clickPointOf(*e, card(i), why);
    // A failed assertion leaves only this helper, not the test that called it, so later checks
    // still run and may fail too.
    ASSERT_TRUE(p) << why;
    e.inject().press(*p);
    e->step();
    e.inject().release(*p);
    // The button acts after its press feedback: 0.05 s is 3 frames after the release.
    for (int f = 0; f < kestro_test::framesFor(kButtonSeconds); ++f) e->step();
  }
  /// The two cards of each picture in this deal.
  std::map<int, std::pair<int, int>> pairs() {
    std::map<int, std::pair<int, int>> out;
    for (int i = 0; i < game->dealtCards(); ++i) {
      // The first card of a picture enters as {i, -1} and the second one fills the -1. For
      // pictures 2, 0, 2, card 0 gives {0, -1} and card 2 turns it into {0, 2}. A picture without
      // a partner keeps -1, which the first test looks for.
      auto [it, fresh] = out.try_emplace(game->pictureOf(i), i, -1);
      if (!fresh) it->second.second = i;
    }
    return out;
  }
  /// Finds every pair, one after another; returns after the frame the last one landed.
  void findEveryPair() {
    // The pairs are read once before the loop, so the cards tapped belong to the deal that was
    // lying at the start.
    for (const auto& [picture, cards] : pairs()) {
      tap(cards.first);
      tap(cards.second);
      e->runFrames(kestro_test::framesFor(flip(cards.second).flipSeconds));
    }
  }
  bool showsFront(int i) {
    // Tells what can be seen, unlike isFaceUp(), which gives the new side as soon as a card starts
    // to turn. Both sides are checked because front and back are separate objects that are
    // switched on and off.
    return at("Cards/Card" + std::to_string(i) + "/Flip/Front").activeSelf() &&
           !at("Cards/Card" + std::to_string(i) + "/Flip/Back").activeSelf();
  }

  static constexpr float kButtonSeconds = 0.05f;  // the cards' press feedback
  kestro_test::GameTestEngine e{kSource / "assets"};
  game::GameControllerMemoryPairs* game = nullptr;
};

}  // namespace

TEST_F(MemoryPairs, TheFirstDealIsTwoRowsOfThreeFaceDownHoldingThreePairs) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->dealtCards(), 6);
  const auto dealt = pairs();
  EXPECT_EQ(dealt.size(), 3u);
  for (const auto& [picture, cards] : dealt) {
    EXPECT_GE(cards.second, 0) << "picture " << picture << " lies twice";
  }
  std::map<float, int> rows;
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(card(i).activeSelf());
    EXPECT_FALSE(flip(i).isFaceUp());
    EXPECT_FALSE(showsFront(i));
    // Cards are grouped by their exact height, so those in one row must have the very same y; a
    // tiny difference would show up as a third row.
    ++rows[card(i).transform().position().y];
  }
  EXPECT_EQ(rows.size(), 2u);
  for (const auto& [y, count] : rows) EXPECT_EQ(count, 3) << "row at " << y;
  // The scene holds eight cards; the two that the small deal leaves over are switched off.
  EXPECT_FALSE(card(6).activeSelf());
  EXPECT_FALSE(card(7).activeSelf());
}

TEST_F(MemoryPairs, APairStaysFaceUpAndTheAnimalIsHeardAsTheSecondCardLands) {
  const auto [picture, cards] = *pairs().begin();
  tap(cards.first);
  tap(cards.second);
  auto* voice = at("Sounds/Voice").getComponent<game::LocalizedVoice>();
  const int flipFrames = kestro_test::framesFor(flip(cards.second).flipSeconds);
  e->runFrames(flipFrames - 1);
  EXPECT_EQ(voice->lastSaid(), "") << "not before the card has landed";
  e->step();
  const std::string& heard = voice->lastSaid();
  EXPECT_NE(heard.find("ENG/animal_" + std::string(kAnimals[picture])), std::string::npos) << heard;
  EXPECT_TRUE(playing("Sounds/Match"));
  EXPECT_EQ(game->pairsFound(), 1);
  // Matched cards must stay up through this wait, whereas a miss would turn them back after its
  // look.
  e->runFor(3);
  EXPECT_TRUE(showsFront(cards.first));
  EXPECT_TRUE(showsFront(cards.second));
}

TEST_F(MemoryPairs, AMissTurnsBackAfterAShortLookToTheFrame) {
  const auto dealt = pairs();
  const int a = dealt.begin()->second.first;
  // The first cards of two different pictures are a certain miss, whatever the deal.
  const int b = std::next(dealt.begin())->second.first;
  tap(a);
  tap(b);  // b starts turning in this frame
  EXPECT_TRUE(flip(b).isTurning());
  const int flipFrames = kestro_test::framesFor(flip(b).flipSeconds);
  const int lookFrames = kestro_test::framesFor(game->lookSeconds);
  e->runFrames(flipFrames);
  EXPECT_FALSE(flip(b).isTurning());
  EXPECT_TRUE(showsFront(b));
  EXPECT_TRUE(playing("Sounds/Miss"));
  // The look is counted from the landing of the second card. One frame before its end both cards
  // are still up, and the next step starts both turning back.
  e->runFrames(lookFrames - 1);
  EXPECT_TRUE(flip(a).isFaceUp());
  EXPECT_TRUE(flip(b).isFaceUp());
  e->step();
  EXPECT_FALSE(flip(a).isFaceUp());
  EXPECT_FALSE(flip(b).isFaceUp());
  EXPECT_TRUE(flip(a).isTurning());
  e->runFrames(flipFrames);
  EXPECT_FALSE(showsFront(a));
  EXPECT_FALSE(showsFront(b));
  EXPECT_EQ(game->pairsFound(), 0);
  EXPECT_FALSE(game->isBusy());
}

TEST_F(MemoryPairs, ACardTappedDuringTheLookBouncesWithItsSoundButStaysDown) {
  const auto dealt = pairs();
  const int a = dealt.begin()->second.first;
  const int b = std::next(dealt.begin())->second.first;
  const int c = std::next(dealt.begin(), 2)->second.first;
  tap(a);
  tap(b);
  // Half a second after the second tap has to fall within the turn and the look; the assertion
  // below guards that in case the times change.
  e->runFrames(30);
  ASSERT_TRUE(game->isBusy());
  const float rest = card(c).transform().localScale().x;
  tap(c);
  EXPECT_TRUE(playing("Cards/Card" + std::to_string(c)));
  e->runFrames(6);
  EXPECT_GT(card(c).transform().localScale().x, rest + 0.01f) << "a bounce";
  EXPECT_FALSE(flip(c).isFaceUp());
}

TEST_F(MemoryPairs, ATapOnTheCardAlreadyUpDoesNotCountAsTheSecond) {
  const auto [picture, cards] = *pairs().begin();
  tap(cards.first);
  // Were this second tap counted, the card would be compared with itself and make a false pair.
  tap(cards.first);
  EXPECT_FALSE(game->isBusy());
  tap(cards.second);
  e->runFrames(kestro_test::framesFor(flip(cards.second).flipSeconds));
  EXPECT_EQ(game->pairsFound(), 1);
}

TEST_F(MemoryPairs, EveryPairFoundBringsTheRewardAndTheNextSizeToTheFrame) {
  auto* reward = at("Reward").getComponent<game::RewardCelebration>();
  findEveryPair();
  EXPECT_EQ(game->pairsFound(), 3);
  EXPECT_TRUE(reward->isPlaying());
  EXPECT_TRUE(at("Reward/Banner").activeSelf());
  EXPECT_TRUE(playing("Reward"));
  EXPECT_TRUE(game->isBusy()) << "nothing turns until the next deal";
  // findEveryPair() returns on the frame the last card landed, where the wait for the next deal
  // begins, so the new cards must come after exactly this many frames and one more.
  e->runFrames(kestro_test::framesFor(game->nextDealSeconds) - 1);
  EXPECT_EQ(game->dealtCards(), 6);
  e->step();
  EXPECT_EQ(game->dealtCards(), 8);
  EXPECT_EQ(game->deals(), 2);
  e->runFor(1);
  std::map<float, int> rows;
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(card(i).activeSelf());
    EXPECT_FALSE(showsFront(i));
    ++rows[card(i).transform().position().y];
  }
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(pairs().size(), 4u);
  // The largest size again after it.
  findEveryPair();
  EXPECT_EQ(game->pairsFound(), 4);
  // Four pairs are the largest deal, so it repeats: the number of deals grows while the number of
  // cards stays at 8.
  e->runFor(game->nextDealSeconds);
  EXPECT_EQ(game->dealtCards(), 8);
  EXPECT_EQ(game->deals(), 3);
  EXPECT_FALSE(e.logged().contains(LogLevel::Error, ""));
}

TEST_F(MemoryPairs, TheAnimalsAreHeardInSpanishWhenSpanishIsChosen) {
  game::MultilanguageManager::Init(*e);
  game::MultilanguageManager::instance->changeLanguage(1);
  const auto [picture, cards] = *pairs().begin();
  tap(cards.first);
  tap(cards.second);
  e->runFrames(kestro_test::framesFor(flip(cards.second).flipSeconds));
  const auto& heard = at("Sounds/Voice").getComponent<AudioSource>()->clip.path;
  EXPECT_NE(heard.find("SPA/animal_" + std::string(kAnimals[picture]) + "_es"), std::string::npos)
      << heard;
}

TEST_F(MemoryPairs, AnUnknownCardIsLoggedAndChangesNothing) {
  // Card 7 exists in the scene but lies beyond the six dealt, so the limit tested is the deal's
  // and not the scene's.
  game->turnCard(7);  // not dealt in the first size
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "no card 7"));
  EXPECT_FALSE(game->isBusy());
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(flip(i).isFaceUp());
}

TEST_F(MemoryPairs, EveryCardOfBothSizesIsBigEnoughAndClearOfTheBackArrow) {
  const Rect back = kestro_test::backArrowWorldBox(at("BackCanvas/BackButton"));
  for (int i = 0; i < 6; ++i) kestro_test::expectFairTarget(card(i), back);
  findEveryPair();
  // The extra second lets the new cards reach their places before they are measured.
  e->runFor(game->nextDealSeconds + 1);
  ASSERT_EQ(game->dealtCards(), 8);
  for (int i = 0; i < 8; ++i) kestro_test::expectFairTarget(card(i), back);
}

TEST_F(MemoryPairs, TwoMinutesOfRandomTapsAndDragsNeverShowMoreThanTwoUnmatchedCards) {
  const Rect back = kestro_test::backArrowWorldBox(at("BackCanvas/BackButton"));
  // The arrow's box grows by 2 world units on each side, so x and y move by 2 while width and
  // height gain 4.
  const Rect keepOut{back.x - 2, back.y - 2, back.width + 4, back.height + 4};
  int countAtOneMinute = 0;
  int frame = 0;
  // The fixed seed makes the same touches come in each run, so a failure can be repeated.
  kestro_test::playRandomly(e, 20270102, 120, keepOut, [&] {
    if (++frame == 60 * 60) countAtOneMinute = kestro_test::objectCount(*e);
    int up = 0;
    for (int i = 0; i < game->dealtCards(); ++i) up += flip(i).isFaceUp() ? 1 : 0;
    // Each found pair leaves two cards up and at most two more are being compared, so one pair
    // found allows 4. A failure here leaves only the callback, and the play goes on.
    ASSERT_LE(up, 2 * game->pairsFound() + 2) << "at frame " << frame;
  });
  EXPECT_TRUE(game->deals() > 1 || game->pairsFound() > 0) << "the taps found pairs";
  EXPECT_EQ(kestro_test::objectCount(*e), countAtOneMinute);
  // The message is built only when the check fails, so taking element 0 of the list never happens
  // while it is empty.
  EXPECT_TRUE(e.logged().lines(LogLevel::Error).empty()) << e.logged().lines(LogLevel::Error)[0];
  EXPECT_TRUE(e.logged().lines(LogLevel::Warning).empty())
      << e.logged().lines(LogLevel::Warning)[0];
}

TEST_F(MemoryPairs, RestartDealsTheFirstSizeAgainFaceDown) {
  findEveryPair();
  e->runFor(game->nextDealSeconds + 1);
  ASSERT_EQ(game->dealtCards(), 8);
  const auto [picture, cards] = *pairs().begin();
  // One card is left turned up, so the restart has to clear a half-made move as well as the larger
  // deal.
  tap(cards.first);
  game->Restart();
  EXPECT_EQ(game->dealtCards(), 6);
  EXPECT_EQ(game->pairsFound(), 0);
  EXPECT_FALSE(game->isBusy());
  e->runFor(1);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(showsFront(i));
  EXPECT_FALSE(card(6).activeSelf());
}

TEST_F(MemoryPairs, ATapBesideTheCardsSparklesAndATapOnACardDoesNot) {
  auto* answer = at("TapAnswer").getComponent<game::EmptyTapAnswer>();
  e.press({7.5f, -3.5f});
  e->step();
  e.release({7.5f, -3.5f});
  e->step();
  EXPECT_EQ(answer->answered(), 1);
  tap(0);
  EXPECT_EQ(answer->answered(), 1);
}
