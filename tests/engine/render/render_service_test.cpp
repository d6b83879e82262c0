/*
 * Tests the render service from the outside: a test builds cameras, sprites or overlay passes in
 * the fixture's engine, steps it, and reads single pixels of the finished frame or the frame
 * statistics. Changes made to components between steps show in the next frame, so many tests first
 * check one picture and then change a single property. Pixel coordinates count from the top-left
 * corner, while world space, viewports and overlay quads have y pointing up. Sorting and sprite
 * bounds are table-driven. The tests of the sorting layer file build an engine of their own.
 */
#include "engine/render/render_service.h"
#include "engine/render/sorting_layers.h"

#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// The 64 x 32 screen shows x -2..2, y -1..1: 16 pixels to a world unit.

TEST_F(RenderTest, AHigherCameraThatClearsCoversItsViewportOnly) {
  addCamera("Back", 0, Color{1, 0, 0, 1});
  Camera* front = addCamera("Front", 1, Color{0, 0, 1, 1});
  // The left half of a 64-pixel-wide screen is columns 0 to 31, so columns 31 and 32 check both
  // sides of the border. A clear that ignored the viewport would turn column 32 blue as well.
  front->viewport = {0, 0, 0.5f, 1};
  engine().step();
  EXPECT_EQ(pixel(5, 5), kBlue);
  EXPECT_EQ(pixel(31, 31), kBlue);
  EXPECT_EQ(pixel(32, 0), kRed);
  EXPECT_EQ(pixel(60, 20), kRed);
}

TEST_F(RenderTest, ACameraThatDoesNotClearDrawsOverTheOnesBelow) {
  Camera* back = addCamera("Back", 0, Color{1, 0, 0, 1});
  // With nothing drawn by the back camera, the green square can only have come from the front one.
  // Red at pixel (10, 16) then shows that the front camera left the picture below it alone and did
  // not fill with its own blue.
  back->cullingMask = LayerMask::nothing();
  addCamera("Front", 1, Color{0, 0, 1, 1}, ClearMode::Nothing);
  addSprite("Square", {1.5f, 0, 0}, Color{0, 1, 0, 1});  // x 1..2: pixels 48..63
  engine().step();
  EXPECT_EQ(pixel(10, 16), kRed);
  EXPECT_EQ(pixel(56, 16), kGreen);
}

TEST_F(RenderTest, AnEmptyCullingMaskDrawsNothing) {
  Camera* cam = addCamera("Cam", 0, Color::black());
  addSprite("Square", {0, 0, 0}, Color::white(), 4);
  engine().step();
  // Proves that the sprite is visible with the mask the camera starts with; without this step the
  // black pixel further down could just as well mean a sprite that was never drawn.
  ASSERT_EQ(pixel(32, 16), kWhite);

  cam->cullingMask = LayerMask::nothing();
  engine().step();
  EXPECT_EQ(pixel(32, 16), kBlack);
  EXPECT_EQ(render().lastFrameStats().items, 0);
}

TEST_F(RenderTest, TheCullingMaskSelectsRenderersByLayer) {
  Camera* cam = addCamera("Cam", 0, Color::black());
  SpriteRenderer* left = addSprite("Left", {-1, 0, 0}, Color{1, 0, 0, 1});
  left->cullingLayer = 3;
  addSprite("Right", {1, 0, 0}, Color{0, 1, 0, 1});
  // The mask holds one bit per layer number: bit 3 admits the left sprite, whose cullingLayer is
  // 3. The right one keeps the layer it was created with, which this mask leaves out.
  cam->cullingMask = LayerMask{1u << 3};
  engine().step();
  EXPECT_EQ(pixel(16, 16), kRed);
  EXPECT_EQ(pixel(48, 16), kBlack);
}

TEST_F(RenderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  addCamera("Cam", 0, Color::black());
  SpriteRenderer* a = addSprite("A", {-1, 0, 0}, Color::white());
  SpriteRenderer* b = addSprite("B", {1, 0, 0}, Color::white());
  // Two separate ways to hide a sprite: the component switched off, and the whole object made
  // inactive. Both are undone below, to show that neither loses the renderer for good.
  a->setEnabled(false);
  b->object().setActive(false);
  engine().step();
  EXPECT_EQ(pixel(16, 16), kBlack);
  EXPECT_EQ(pixel(48, 16), kBlack);
  a->setEnabled(true);
  b->object().setActive(true);
  engine().step();
  EXPECT_EQ(pixel(16, 16), kWhite);
  EXPECT_EQ(pixel(48, 16), kWhite);
}

// One overlap of a red and a green sprite at the same x and y. Each has a sorting layer, an order
// within it and a depth, and redOnTop tells whose colour the shared pixel must show.
struct SortCase {
  const char* name;
  const char* redLayer;
  int redOrder;
  float redZ;
  const char* greenLayer;
  int greenOrder;
  float greenZ;
  bool redOnTop;
};

// RenderTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class Sorting : public RenderTest, public testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, LayerThenOrderThenDistanceDecideWhatIsOnTop) {
  const SortCase& c = GetParam();
  addCamera("Cam", 0, Color::black());
  // Added red first, so that submission order alone would put green on top.
  SpriteRenderer* red = addSprite("Red", {0, 0, c.redZ}, Color{1, 0, 0, 1});
  red->setSortingLayerName(c.redLayer);
  red->setOrderInLayer(c.redOrder);
  SpriteRenderer* green = addSprite("Green", {0, 0, c.greenZ}, Color{0, 1, 0, 1});
  green->setSortingLayerName(c.greenLayer);
  green->setOrderInLayer(c.greenOrder);
  engine().step();
  EXPECT_EQ(pixel(32, 16), c.redOnTop ? kRed : kGreen);
}

// Apart from the tie, red is expected on top, against the order of submission. Each rule is set
// against the weaker ones: order -5 in Foreground beats order 50 in Background, and order 1 at z 5
// beats order 0 at z -5. Where layer and order are equal the smaller z is nearer, so -1 covers 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sorting,
    testing::Values(SortCase{"LaterSubmissionWinsTies", "Default", 0, 0, "Default", 0, 0, false},
                    SortCase{"HigherOrderInLayer", "Default", 2, 0, "Default", 1, 0, true},
                    SortCase{"LaterLayerBeatsOrder", "Foreground", -5, 0, "Background", 50, 0,
                             true},
                    SortCase{"UILayerIsLast", "UI", 0, 0, "Game", 100, 0, true},
                    SortCase{"NearerZWithinTheSameOrder", "Game", 0, -1, "Game", 0, 1, true},
                    SortCase{"OrderBeatsZ", "Game", 1, 5, "Game", 0, -5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, AnUnknownSortingLayerDrawsOnDefaultAndIsReportedOnce) {
  addCamera("Cam", 0, Color::black());
  SpriteRenderer* red = addSprite("Red", {0, 0, 0}, Color{1, 0, 0, 1});
  red->setSortingLayerName("Nope");
  red->setOrderInLayer(1);
  SpriteRenderer* green = addSprite("Green", {0, 0, 0}, Color{0, 1, 0, 1});
  green->setSortingLayerName("Default");
  // Several frames, because the unknown name is met again in each of them while the warning must
  // be logged a single time. The count at the end covers the fourth frame too.
  engine().runFrames(3);
  // On Default, the higher order wins; on any later layer red would win anyway, so also
  // check against a renderer on the first layer above Default.
  EXPECT_EQ(pixel(32, 16), kRed);
  // Moves green one layer up with its order unchanged. It now covers red although red has the
  // higher order, which places red on Default and not on a later layer.
  green->setSortingLayerName("Background");
  engine().step();
  EXPECT_EQ(pixel(32, 16), kGreen);
  EXPECT_EQ(e_.logged().count(LogLevel::Warning, "unknown sorting layer \"Nope\""), 1);
}

TEST_F(RenderTest, SortingLayersComeFromTheProjectFile) {
  kestro_test::TestEngine e;
  // Written before installRender, so that the file is there when the render services are set up.
  // The list replaces the built-in names, and the index of a name is its position in the file:
  // Bottom is third, hence 2.
  e.assets().write("sorting_layers.json", R"({"layers": ["Default", "Top", "Bottom"]})");
  installRender(*e, {.width = 8, .height = 8});
  auto* layers = e->service<SortingLayers>();
  EXPECT_EQ(layers->names(), (std::vector<std::string>{"Default", "Top", "Bottom"}));
  EXPECT_EQ(layers->index("Bottom"), 2);
}

TEST_F(RenderTest, ABrokenSortingLayersFileKeepsTheDefaults) {
  kestro_test::TestEngine e;
  // Valid JSON of the wrong shape: a string where a list is expected. The error must name the
  // file, and UI must keep index 4 from the built-in list, so nothing of that list may be lost on
  // the way.
  e.assets().write("sorting_layers.json", R"({"layers": "UI"})");
  installRender(*e, {.width = 8, .height = 8});
  EXPECT_EQ(e->service<SortingLayers>()->index("UI"), 4);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "sorting_layers.json"));
}

TEST_F(RenderTest, ATextureBuiltFromPixelsHasRowZeroAtTheBottom) {
  addCamera("Cam", 0, Color::black());
  const std::vector<Color> column = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
  auto tex = Texture::fromPixels(1, 2, column, {.filter = FilterMode::Point});
  EXPECT_EQ(tex->getPixel(0, 0), (Color{1, 0, 0, 1}));
  SceneObject* o = engine().createObject("Column");
  auto* r = o->addComponent<SpriteRenderer>();
  // 1 x 2 pixels at 0.5 pixels per unit: 2 x 4 units, more than the 4 x 2 view is tall.
  r->setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 0.5f));
  // Widens the sprite to 4 x 4 units so that it fills the view from side to side. The two texels
  // meet at y 0, which is pixel row 16: red lies below it and blue above.
  o->transform().setLocalScale({2, 1, 1});
  engine().step();
  EXPECT_EQ(pixel(32, 30), kRed);  // near the bottom of the screen
  EXPECT_EQ(pixel(32, 2), kBlue);  // near the top
}

TEST_F(RenderTest, ChangedPixelsShowInTheNextFrame) {
  addCamera("Cam", 0, Color::black());
  auto tex = Texture::fromPixels(1, 1, std::vector<Color>{Color{1, 0, 0, 1}});
  SceneObject* o = engine().createObject("Pixel");
  o->addComponent<SpriteRenderer>()->setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 0.25f));
  engine().step();
  // Reading the pixel here has the old colour drawn once before the texture changes, so the second
  // frame has to replace pixels that were already in use.
  ASSERT_EQ(pixel(32, 16), kRed);
  tex->setPixel(0, 0, Color{0, 1, 0, 1});
  // Follows setPixel, which here changes a texture that has been drawn before; the pair is what
  // the next frame must pick up.
  tex->apply();
  engine().step();
  EXPECT_EQ(pixel(32, 16), kGreen);
}

TEST_F(RenderTest, BilinearTexturesBlendNeighboursAndPointTexturesDoNot) {
  addCamera("Cam", 0, Color::black());
  // 1 x 2 gradient stretched over the screen, as a fade texture is.
  const std::vector<Color> column = {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}};
  // No filter is given, so the test also pins bilinear as the default.
  auto tex = Texture::fromPixels(1, 2, column);
  SceneObject* o = engine().createObject("Fade");
  auto* r = o->addComponent<SpriteRenderer>();
  r->setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 1));  // 1 x 2 units
  o->transform().setLocalScale({4, 1, 1});
  engine().step();
  // Row 16 has its centre at 15.5/32 of the height from the bottom, or 0.97 texels. That is 0.47
  // of the way from the centre of the black texel to that of the white one, so about 120 is
  // expected.
  const int mid = pixel(32, 16).r;
  EXPECT_GT(mid, 100);
  EXPECT_LT(mid, 155);
  EXPECT_LT(pixel(32, 30).r, 40);
  EXPECT_GT(pixel(32, 1).r, 215);
  tex->setFilter(FilterMode::Point);
  engine().step();
  // With point filtering the colour jumps where the texels meet, between rows 15 and 16, so rows
  // 14 and 17 are already pure white and pure black.
  EXPECT_EQ(pixel(32, 17), kBlack);
  EXPECT_EQ(pixel(32, 14), kWhite);
}

TEST_F(RenderTest, SpriteColourTintsAndFlipMirrors) {
  addCamera("Cam", 0, Color::black());
  const std::vector<Color> row = {Color{1, 1, 1, 1}, Color{0, 0, 0, 1}};
  auto tex = Texture::fromPixels(2, 1, row, {.filter = FilterMode::Point});
  SceneObject* o = engine().createObject("Row");
  auto* r = o->addComponent<SpriteRenderer>();
  r->setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 0.5f));  // 4 x 2 units: the whole view
  // The tint multiplies the texels: white becomes green and black stays black. The halves meet at
  // column 32, so the flip has to exchange the colours of columns 10 and 54.
  r->color = Color{0, 1, 0, 1};
  engine().step();
  EXPECT_EQ(pixel(10, 16), kGreen);
  EXPECT_EQ(pixel(54, 16), kBlack);
  r->flipX = true;
  engine().step();
  EXPECT_EQ(pixel(10, 16), kBlack);
  EXPECT_EQ(pixel(54, 16), kGreen);
}

TEST_F(RenderTest, RotationTurnsTheSprite) {
  addCamera("Cam", 0, Color::black());
  // A 2 x 0.5 bar turned 90 degrees covers x -0.25..0.25 and y -1..1.
  SceneObject* o = engine().createObject("Bar");
  auto* r = o->addComponent<SpriteRenderer>();
  r->setSprite(solidSprite(Color::white(), 1));
  o->transform().setLocalScale({2, 0.5f, 1});
  o->transform().setLocalEulerAngles({0, 0, 90});
  engine().step();
  // Row 4 is at about y 0.72. Unturned, the bar would end at y 0.25, so white here needs the
  // rotation.
  EXPECT_EQ(pixel(32, 4), kWhite);
  EXPECT_EQ(pixel(12, 16), kBlack);
}

// A 100 x 50 texture placed by pivot, pixels per unit, position and scale, with the world-space
// box expected from them. The pivot is a fraction of the sprite's size and is the point that lands
// on the position.
struct BoundsCase {
  const char* name;
  Vec2 pivot;
  float pixelsPerUnit;
  Vec3 position;
  Vec3 scale;
  Vec3 min;
  Vec3 max;
};

class SpriteBounds : public RenderTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBounds, FollowPivotPixelsPerUnitAndTransform) {
  const BoundsCase& c = GetParam();
  auto tex = std::make_shared<Texture>(100, 50);
  SceneObject* o = engine().createObject("S");
  o->transform().setPosition(c.position);
  o->transform().setLocalScale(c.scale);
  auto* r = o->addComponent<SpriteRenderer>();
  r->setSprite(Sprite::create(tex, {}, c.pivot, c.pixelsPerUnit));
  const Bounds b = r->bounds();
  const Vec3 lo = b.min();
  const Vec3 hi = b.max();
  EXPECT_NEAR(lo.x, c.min.x, 1e-5f);
  EXPECT_NEAR(lo.y, c.min.y, 1e-5f);
  EXPECT_NEAR(lo.z, c.min.z, 1e-5f);
  EXPECT_NEAR(hi.x, c.max.x, 1e-5f);
  EXPECT_NEAR(hi.y, c.max.y, 1e-5f);
  EXPECT_NEAR(hi.z, c.max.z, 1e-5f);
}

// At 50 pixels per unit the texture is 2 x 1 units, so from (1, 1) it reaches (3, 2); doubled
// about its bottom-left pivot it reaches (5, 3). A negative x scale swaps the sides, yet min must
// remain the smaller corner: -1 to 0, not 0 to -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteBounds,
    testing::Values(
        BoundsCase{"CentrePivot",
                   {0.5f, 0.5f},
                   100,
                   {0, 0, 0},
                   {1, 1, 1},
                   {-0.5f, -0.25f, 0},
                   {0.5f, 0.25f, 0}},
        BoundsCase{"BottomLeftPivotAt50", {0, 0}, 50, {1, 1, 2}, {1, 1, 1}, {1, 1, 2}, {3, 2, 2}},
        BoundsCase{"ScaledFromThePivot", {0, 0}, 50, {1, 1, 0}, {2, 2, 1}, {1, 1, 0}, {5, 3, 0}},
        BoundsCase{
            "NegativeScaleMirrors", {0, 0}, 100, {0, 0, 0}, {-1, 1, 1}, {-1, 0, 0}, {0, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, DestroyedRenderersAndCamerasLeaveTheFrame) {
  Camera* cam = addCamera("Cam", 0, Color::black());
  SpriteRenderer* s = addSprite("S", {0, 0, 0}, Color::white(), 4);
  engine().step();
  ASSERT_EQ(pixel(32, 16), kWhite);
  // Neither pointer is used again once its object has been passed to destroy.
  engine().destroy(s->object());
  engine().step();
  EXPECT_EQ(pixel(32, 16), kBlack);
  engine().destroy(cam->object());
  engine().step();
  EXPECT_EQ(render().lastFrameStats().cameras, 0);
}

TEST_F(RenderTest, OverlayPassesDrawInScreenPixelsOverTheCameras) {
  addCamera("Cam", 0, Color{1, 0, 0, 1});
  SceneObject* owner = engine().createObject("Canvas");
  // The overlay's origin is the bottom-left corner of the screen with y up, so this 16 x 8 quad
  // covers frame rows 24 to 31 of 32. The pass is tied to its owner and must stop drawing once
  // that object is destroyed.
  render().addOverlayPass(owner, [](DrawList& list) {
    DrawQuad q;
    q.corners[0] = {0, 0};
    q.corners[1] = {16, 0};
    q.corners[2] = {16, 8};
    q.corners[3] = {0, 8};
    q.color = Color{0, 0, 1, 1};
    list.add({}, q);
  });
  engine().step();
  EXPECT_EQ(pixel(4, 28), kBlue);  // bottom-left corner, in top-left pixels
  EXPECT_EQ(pixel(4, 4), kRed);
  engine().destroy(*owner);
  engine().step();
  engine().step();
  EXPECT_EQ(pixel(4, 28), kRed);
}

TEST_F(RenderTest, OverlayClipRectanglesCutQuads) {
  addCamera("Cam", 0, Color::black());
  render().addOverlayPass([](DrawList& list) {
    // The clip holds for what is added until popClip. The quad spans the whole screen, but only
    // its left half, up to column 31, may appear. Its colour is left unset and comes out white.
    list.pushClip({0, 0, 32, 32});
    DrawQuad q;
    q.corners[0] = {0, 0};
    q.corners[1] = {64, 0};
    q.corners[2] = {64, 32};
    q.corners[3] = {0, 32};
    list.add({}, q);
    list.popClip();
  });
  engine().step();
  EXPECT_EQ(pixel(10, 10), kWhite);
  EXPECT_EQ(pixel(50, 10), kBlack);
}

TEST_F(RenderTest, RunsWithoutCamerasAndDrawsBlack) {
  engine().step();
  EXPECT_EQ(pixel(0, 0), kBlack);
  EXPECT_FALSE(e_.logged().contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace engine
