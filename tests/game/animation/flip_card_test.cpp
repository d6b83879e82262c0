/*
 * Runs a FlipCard's turns frame by frame and checks which face is active, how wide the card is and
 * whether a turn is still going. A turn narrows the card, swaps the faces in the middle and widens
 * it again. isFaceUp() gives the face asked for at once, while the visible face follows later, so
 * the tests look at the two separately.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/animation/flip_card.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::FlipCard;

namespace {

// Counted at 60 frames a second; it has to agree with flipSeconds in the fixture.
constexpr int kTurnFrames = 18;  // 0.3 s

class Flipping : public ::testing::Test {
 protected:
  Flipping() {
    SceneObject* o = e->createObject("Card");
    front = e->createObject("Front", o);
    back = e->createObject("Back", o);
    card = o->addComponent<FlipCard>();
    card->front = Handle<SceneObject>(front);
    card->back = Handle<SceneObject>(back);
    card->flipSeconds = 0.3f;
    e->step();
  }
  // Needs the front on and the back off, so a moment with both faces active does not pass for the
  // front.
  bool showsFront() const { return front->activeSelf() && !back->activeSelf(); }
  float width() const { return card->object().transform().localScale().x; }

  kestro_test::GameTestEngine e;
  SceneObject* front = nullptr;
  SceneObject* back = nullptr;
  FlipCard* card = nullptr;
};

}  // namespace

TEST_F(Flipping, ATurnSqueezesSwapsTheFaceHalfwayAndOpensOutToTheFrame) {
  EXPECT_FALSE(showsFront());
  card->flipUp();
  EXPECT_TRUE(card->isFaceUp());
  // Eight frames, one short of half of 18. If the squeeze is even, the width is then 1 - 8/9,
  // about 0.11. The ninth frame swaps the faces, eight more make 17, and the eighteenth ends the
  // turn.
  e->runFrames(kTurnFrames / 2 - 1);
  EXPECT_FALSE(showsFront());
  EXPECT_LT(width(), 0.2f);
  e->step();
  EXPECT_TRUE(showsFront()) << "the face swaps at the narrowest point";
  e->runFrames(kTurnFrames / 2 - 1);
  EXPECT_TRUE(card->isTurning());
  e->step();
  EXPECT_FALSE(card->isTurning());
  EXPECT_FLOAT_EQ(width(), 1);
}

TEST_F(Flipping, ATurnAskedDuringATurnEndsOnTheLastFaceAskedFor) {
  card->flipUp();
  e->runFrames(12);  // past halfway: the front shows
  card->flipDown();
  EXPECT_FALSE(card->isFaceUp());
  // Brings the total to 18, when the first turn alone would be over; the card is still turning
  // because the way back has begun. Another 18 frames are enough for that.
  e->runFrames(kTurnFrames - 12);
  EXPECT_TRUE(card->isTurning()) << "turning back at once";
  e->runFrames(kTurnFrames);
  EXPECT_FALSE(card->isTurning());
  EXPECT_FALSE(showsFront());
  EXPECT_FLOAT_EQ(width(), 1);

  card->flipUp();
  e->runFrames(4);  // before halfway, asked back to where it started: one turn still ends
  card->flipDown();
  // Down and up again cancel out: the turn already going keeps its own schedule and ends at frame
  // 18, without starting over.
  card->flipUp();
  e->runFrames(kTurnFrames - 4);
  EXPECT_FALSE(card->isTurning());
  EXPECT_TRUE(showsFront());
}

TEST_F(Flipping, ShowSetsAFaceAtOnceAndEndsATurn) {
  card->flipUp();
  e->runFrames(5);
  card->show(false);
  EXPECT_FALSE(card->isTurning());
  EXPECT_FALSE(showsFront());
  EXPECT_FLOAT_EQ(width(), 1);
  // A full turn's worth of frames shows that the turn cut short by show() does not pick up again.
  e->runFrames(kTurnFrames);
  EXPECT_FALSE(showsFront());
  EXPECT_FLOAT_EQ(width(), 1);
}
