/*
 * Checks how a Parallax layer fills the 19.2-unit view with tiles and scrolls them. The fixture
 * builds a layer on an inactive object, fills in its fields and only then activates it; the tests
 * step the engine and read positions and state back. A complete layer is judged through its
 * tileObjects(), a simple one through its own transform. Expected positions combine the 7.68-unit
 * tile width with one frame's travel, 3 / 60 = 0.05 units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/animation/parallax.h"
#include "tests/support/game_test_engine.h"

using namespace engine;
using game::Parallax;

namespace {

// The test camera shows 19.2 x 10.8 units (x from -9.6 to 9.6): 2.5 tiles of 7.68.
constexpr float kTile = 7.68f;

class ParallaxLayer : public ::testing::Test {
 protected:
  Parallax& layer(Parallax::ParallaxType type, float tileWidth, bool autorestart = true) {
    SceneObject* o = e->createObject("Hills");
    // The object stays inactive while the component is added and configured, so activation finds
    // the type, velocity and autorestart flag already set.
    o->setActiveFlagForBuild(false);
    o->transform().setPosition({0, -3, 0});
    auto* sprite = o->addComponent<SpriteRenderer>();
    // A width of 0 leaves the renderer without a sprite, which is how a test gets a tile of no
    // width. Otherwise a single pixel at 1 / 7.68 pixels per unit comes out 7.68 units wide.
    if (tileWidth > 0) {
      auto tex = Texture::fromPixels(1, 1, std::vector<Color>{Color::white()});
      sprite->setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 1.0f / tileWidth));
    }
    auto* p = o->addComponent<Parallax>();
    p->parallaxType = type;
    p->velocity = 3;
    p->autorestart = autorestart;
    o->setActive(true);
    return *p;
  }
  std::vector<float> tileXs(const Parallax& p) {
    std::vector<float> xs;
    for (const auto& t : p.tileObjects()) xs.push_back(t->transform().position().x);
    return xs;
  }
  kestro_test::GameTestEngine e;
};

}  // namespace

// The view needs 19.2 / 7.68 = 2.5 tiles, so three cover it and a fourth is the spare that waits
// outside. After one step the centres should be 13.39, 5.71, -1.97 and -9.65.
TEST_F(ParallaxLayer, MakesFourTilesAcrossAScreenTwoAndAHalfTilesWide) {
  Parallax& p = layer(Parallax::ParallaxType::complete, kTile);
  e->step();
  ASSERT_EQ(p.tileObjects().size(), 4u);
  const std::vector<float> xs = tileXs(p);
  // Tile 0 waits beyond the right edge; the row runs leftwards from there.
  const float first = 9.6f + kTile / 2 - 3.0f / 60;
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(xs[k], first - kTile * k, 1e-4) << k;
  for (const auto& t : p.tileObjects()) {
    EXPECT_EQ(t->getComponent<Parallax>(), nullptr);  // clones never scroll themselves
    EXPECT_FLOAT_EQ(t->transform().position().y, -3);
  }
  // The tiles carry the picture, so the layer's own renderer must be off.
  EXPECT_FALSE(p.getComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(p.getState(), Parallax::MOVE);
}

TEST_F(ParallaxLayer, WrapsTilesSoTheRowNeverOpensAGap) {
  Parallax& p = layer(Parallax::ParallaxType::complete, kTile);
  for (int frame = 0; frame < 60 * 12; ++frame) {  // several wraps of every tile
    e->step();
    std::vector<float> xs = tileXs(p);
    // A wrap carries a tile from the left end of the row to the right, so the order of
    // tileObjects() stops matching the order on screen. Sorting restores it for the edge and gap
    // checks.
    std::sort(xs.begin(), xs.end());
    ASSERT_LE(xs.front() - kTile / 2, -9.6f) << "left edge uncovered at frame " << frame;
    ASSERT_GE(xs.back() + kTile / 2, 9.6f) << "right edge uncovered at frame " << frame;
    for (std::size_t i = 1; i < xs.size(); ++i)
      ASSERT_LE(xs[i] - xs[i - 1], kTile + 1e-3f) << "gap at frame " << frame;
  }
}

TEST_F(ParallaxLayer, WithoutAutorestartTheWholeRowStopsAtTheFirstWrap) {
  Parallax& p = layer(Parallax::ParallaxType::complete, kTile, false);
  e->step();
  // The time limit inside the loop ends the test with a failure if the row never leaves MOVE,
  // instead of hanging.
  while (p.getState() == Parallax::MOVE) {
    e->step();
    ASSERT_LT(e->time().time(), 10);
  }
  const std::vector<float> stopped = tileXs(p);
  e->runFor(1);
  // Exact equality is intended: a stopped row must not drift at all during the extra second.
  EXPECT_EQ(tileXs(p), stopped);
  EXPECT_EQ(p.getState(), Parallax::STOP);
}

TEST_F(ParallaxLayer, ASimpleLayerWrapsRoundToBeyondTheOtherEdge) {
  Parallax& p = layer(Parallax::ParallaxType::simple, kTile);
  Transform& t = p.object().transform();
  // A negative value means no wrap yet. Travel is leftwards, so the first frame in which x grows
  // is the wrap, and the loop ends on that very frame.
  double wrapped = -1;
  float last = t.position().x;
  for (int frame = 0; frame < 60 * 6 && wrapped < 0; ++frame) {
    e->step();
    if (t.position().x > last) wrapped = e->time().time();
    last = t.position().x;
  }
  ASSERT_GT(wrapped, 0);
  // The wrapped layer lands half a tile beyond the right edge and has already travelled one frame:
  // 9.6 + 3.84 - 0.05 = 13.39.
  EXPECT_NEAR(t.position().x, 9.6f + kTile / 2 - 3.0f / 60, 1e-4);
  EXPECT_TRUE(p.tileObjects().empty());
}

TEST_F(ParallaxLayer, ATileOfNoWidthIsRefusedWithALogLine) {
  Parallax& p = layer(Parallax::ParallaxType::complete, 0);
  e->runFor(0.5);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "Parallax"));
  EXPECT_TRUE(p.tileObjects().empty());
  EXPECT_EQ(p.getState(), Parallax::INIT);
  EXPECT_FLOAT_EQ(p.object().transform().position().x, 0);
}

// The layer is a child of the camera, so its tiles must be too; otherwise moving the camera to x =
// 100 would leave them behind.
TEST_F(ParallaxLayer, ALayerUnderAMovingCameraScrollsAcrossItsView) {
  SceneObject& cam = e.camera().object();
  SceneObject* o = e->createObject("Far", &cam);
  o->setActiveFlagForBuild(false);
  o->transform().setLocalPosition({0, 0, 10});
  auto* sprite = o->addComponent<SpriteRenderer>();
  sprite->setSprite(Sprite::create(Texture::fromPixels(1, 1, std::vector<Color>{Color::white()}),
                                   {}, {0.5f, 0.5f}, 1.0f / kTile));
  auto* p = o->addComponent<Parallax>();
  p->parallaxType = Parallax::ParallaxType::complete;
  o->setActive(true);
  e->step();
  ASSERT_EQ(p->tileObjects().size(), 4u);
  cam.transform().setPosition({100, 0, -10});
  e->step();
  for (const auto& t : p->tileObjects()) {
    EXPECT_EQ(t->parent(), &cam);
    // With the camera at x = 100, world x minus 100 must equal local x. The tolerance is wider
    // here because floats near 100 are coarser.
    EXPECT_NEAR(t->transform().position().x - 100, t->transform().localPosition().x, 1e-3);
  }
}

TEST_F(ParallaxLayer, TilesKeepExactlyOneTileApartAndOverlapByAHairThroughManyWraps) {
  Parallax& p = layer(Parallax::ParallaxType::complete, kTile);
  for (int frame = 0; frame < 60 * 60; ++frame) {  // a minute: dozens of wraps of every tile
    e->step();
    std::vector<std::pair<float, const SceneObject*>> row;
    // Each position is paired with its object so that the bounds of true neighbours can be
    // compared after sorting.
    for (const auto& t : p.tileObjects()) row.emplace_back(t->transform().position().x, t.get());
    std::sort(row.begin(), row.end());
    for (std::size_t i = 1; i < row.size(); ++i) {
      // Spacing is measured between centres and must stay one tile wide, while the bounds below
      // must overlap. Both hold only if a tile is drawn slightly wider than its spacing.
      ASSERT_NEAR(row[i].first - row[i - 1].first, kTile, 1e-5) << "at frame " << frame;
      // Drawn, each tile reaches a little into the next, so no seam opens between them.
      const Bounds left = row[i - 1].second->getComponent<SpriteRenderer>()->bounds();
      const Bounds right = row[i].second->getComponent<SpriteRenderer>()->bounds();
      ASSERT_GT(left.max().x, right.min().x + 1e-4f) << "at frame " << frame;
    }
  }
}
