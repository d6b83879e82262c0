/*
 * Tests text labels, partly by drawing them and counting lit pixels, partly by asking a label for
 * its image or bounds with no frame run at all. The image follows the label's current text, size
 * and width limit, so a test can change a field and ask again. Sizes convert at 100 design pixels
 * to a world unit. The fixture supplies the default font; the last test goes without it.
 */
#include "engine/render/text_label.h"

#include "engine/render/font.h"
#include "engine/render/text_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

class TextLabelTest : public RenderTest {
 protected:
  // The font has to be among the assets before a label looks for it. Labels made here name no font
  // and so depend on the default one.
  TextLabelTest() { copyFontIntoAssets(); }

  TextLabel* addLabel(std::string text, float fontSize = 16) {
    auto* l = engine().createObject("Label")->addComponent<TextLabel>();
    l->text = std::move(text);
    l->fontSize = fontSize;
    return l;
  }

  // Counts pixels with red above 64, which leaves out the faint edges of glyphs. It suits white
  // text on black only; the tint test has to count for itself because its text has no red.
  int litPixels() {
    const Image img = render().readFrame();
    int n = 0;
    for (const Rgba8& p : img.pixels) n += p.r > 64 ? 1 : 0;
    return n;
  }
};

TEST_F(TextLabelTest, SpanishTextWithAccentsDrawsGlyphs) {
  engine().screen().setSize(256, 64);
  Camera* cam = addCamera("Cam", 0, Color::black());
  // orthographicSize is half the height of the view: 0.64 units over 64 pixels.
  cam->orthographicSize = 0.32f;  // 100 pixels per unit on a 64-pixel-high screen
  TextLabel* label = addLabel("¡Hola, niña! ¿Qué tal?", 20);
  engine().step();
  EXPECT_GT(litPixels(), 100);
  ASSERT_TRUE(label->image().texture);
  // Every glyph has a shape: the accented string is wider than the plain one.
  const auto font = engine().assets().load<Font>("fonts/DejaVuSans");
  ASSERT_TRUE(font);
  // The same sentence at the same size without accents and without the opening marks. If
  // characters outside ASCII were dropped, the label would not come out wider than this.
  const TextImage plain = renderText(*font, "Hola, nina! Que tal?", {.pixelSize = 20});
  EXPECT_GT(label->image().width, plain.width);
  EXPECT_FALSE(e_.logged().contains(LogLevel::Error, ""));
}

TEST_F(TextLabelTest, ColourTintsTheText) {
  engine().screen().setSize(256, 64);
  addCamera("Cam", 0, Color::black())->orthographicSize = 0.32f;
  TextLabel* label = addLabel("MMMM", 40);
  label->color = Color{0, 1, 0, 1};
  engine().step();
  const Image img = render().readFrame();
  int green = 0;
  int red = 0;
  for (const Rgba8& p : img.pixels) {
    green += p.g > 128 ? 1 : 0;
    // The tint has to remove red from the half-covered edges of glyphs too, hence the much lower
    // limit than for green.
    red += p.r > 16 ? 1 : 0;
  }
  EXPECT_GT(green, 100);
  EXPECT_EQ(red, 0);
}

TEST_F(TextLabelTest, ANewlineStartsAnotherLine) {
  TextLabel* one = addLabel("Hola", 20);
  TextLabel* two = addLabel("Hola\nHola", 20);
  // No step has run: image() makes the picture when asked. Both texts have "Hola" as their widest
  // line, so the widths match and only the height grows.
  const TextImage& a = one->image();
  const TextImage& b = two->image();
  EXPECT_EQ(a.width, b.width);
  EXPECT_GT(b.height, a.height * 3 / 2);
}

TEST_F(TextLabelTest, MaxWidthWrapsAtWords) {
  TextLabel* label = addLabel("uno dos tres cuatro cinco seis", 20);
  const int oneLine = label->image().height;
  // Set after the image was made once, so the next call must lay the text out again. At 100 pixels
  // to a unit, 0.8 allows 80.
  label->maxWidth = 0.8f;  // 80 design pixels
  EXPECT_LE(label->image().width, 80);
  EXPECT_GT(label->image().height, 2 * oneLine);
}

// The offsets say how far the block's lower-left corner lies from the position: -0.5 is half the
// block to the left or below, and -1 the whole of it.
struct AlignmentCase {
  TextAlignment alignment;
  float minX;  // bounds relative to the label's position, in units of the text size
  float minY;
};

class TextAlignmentBounds : public TextLabelTest,
                            public testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentBounds, PlaceTheBlockAroundThePosition) {
  TextLabel* label = addLabel("Hola", 50);
  label->transform().setPosition({1, 2, 0});
  label->alignment = GetParam().alignment;
  const Bounds b = label->bounds();
  const Vec3 size = b.size();
  EXPECT_NEAR(size.x, static_cast<float>(label->image().width) / 100.0f, 1e-4f);
  // For BottomRight at (1, 2) the block ends at x 1 and stands on y 2, so its smallest x is 1 -
  // size.x and its smallest y is 2.
  EXPECT_NEAR(b.min().x, 1 + GetParam().minX * size.x, 1e-4f);
  EXPECT_NEAR(b.min().y, 2 + GetParam().minY * size.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignmentBounds,
                         testing::Values(AlignmentCase{TextAlignment::TopLeft, 0, -1},
                                         AlignmentCase{TextAlignment::MiddleCenter, -0.5f, -0.5f},
                                         AlignmentCase{TextAlignment::BottomRight, -1, 0}));

TEST_F(TextLabelTest, EmptyTextDrawsNothing) {
  TextLabel* label = addLabel("");
  addCamera("Cam", 0, Color::black());
  engine().step();
  EXPECT_FALSE(label->image().texture);
  EXPECT_EQ(litPixels(), 0);
}

TEST_F(TextLabelTest, WithoutAFontItTakesTheDefaultOneInFramesThatAreNotRecorded) {
  // Labels must find their font even in a frame whose draw list is not built, so the lookup cannot
  // depend on the label being drawn.
  render().setRecordsEveryFrame(false);
  TextLabel* label = addLabel("Hola");
  engine().step();
  EXPECT_EQ(label->font.path, "fonts/DejaVuSans");
  EXPECT_TRUE(label->font);
}

TEST(TextLabelWithoutFont, ReportsTheMissingFontOnceAndDrawsNothing) {
  // A fresh engine with no font copied into its assets. Three frames and the call to image() must
  // together log the error once.
  kestro_test::TestEngine e;
  installRender(*e, {.width = 16, .height = 16});
  auto* label = e->createObject("Label")->addComponent<TextLabel>();
  label->text = "Hola";
  e->runFrames(3);
  EXPECT_FALSE(label->image().texture);
  EXPECT_EQ(e.logged().count(LogLevel::Error, "no font"), 1);
}

}  // namespace
}  // namespace engine
