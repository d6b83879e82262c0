/*
 * Tests how frames get from the render service into image files, and when a headless service does
 * the work of drawing at all. Screenshots are requested for the next frame or scheduled for a
 * time, then loaded back with SDL_image and compared by pixel. A table covers the text form
 * "seconds:file" of a scheduled screenshot. The last tests count work: building the draw list and
 * rasterizing it are separate steps, and both can be left out for frames that are neither read nor
 * written.
 */
#include "engine/render/screenshot_request.h"

#include <SDL_image.h>

#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// Converts to RGBA32 first, whose bytes lie in the order r, g, b, a on any platform, so the format
// the file was loaded in does not matter. Rows are pitch bytes apart, which may be more than 4 *
// width. The pixel is copied out before the converted surface is freed; s stays with the caller.
Rgba8 surfacePixel(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  const Rgba8 out{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return out;
}

TEST_F(RenderTest, AHeadlessScreenshotHoldsTheFrame) {
  addCamera("Back", 0, Color{1, 0, 0, 1});
  Camera* front = addCamera("Front", 1, Color{0, 0, 1, 1});
  // A viewport's y counts from the bottom, so this is the upper half of the screen: rows 0 to 15
  // of the picture.
  front->viewport = {0, 0.5f, 1, 0.5f};
  // The test does not create the folder "shots"; the file has to appear in it all the same.
  const auto file = e_.data().path() / "shots" / "frame.png";
  render().requestScreenshot(file);
  engine().step();
  ASSERT_TRUE(std::filesystem::exists(file));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, kWidth);
  EXPECT_EQ(s->h, kHeight);
  EXPECT_EQ(surfacePixel(s, 5, 5), kBlue);  // top half: the front camera
  EXPECT_EQ(surfacePixel(s, 5, 25), kRed);
  SDL_FreeSurface(s);
}

TEST_F(RenderTest, AScheduledScreenshotIsTakenOnTheFrameThatReachesItsTime) {
  Camera* cam = addCamera("Cam", 0, Color{1, 0, 0, 1});
  const auto file = e_.data().path() / "late.png";
  render().scheduleScreenshot({.atSeconds = 0.5, .file = file});
  engine().runFor(0.45);
  EXPECT_FALSE(std::filesystem::exists(file));
  // Runs after the request was made but before its time comes. A green file therefore shows the
  // frame at 0.5 seconds; a red one would be a picture taken too early.
  cam->invoke("turn green", 0.0f, [cam] { cam->backgroundColor = Color{0, 1, 0, 1}; });
  engine().runFor(0.1);
  ASSERT_TRUE(std::filesystem::exists(file));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(surfacePixel(s, 0, 0), kGreen);
  SDL_FreeSurface(s);
}

TEST_F(RenderTest, AScreenshotThatCannotBeWrittenIsReported) {
  addCamera("Cam", 0, Color::black());
  // A regular file stands where the path needs a folder, so writing below it must fail. The
  // failure belongs in the log, with the file's name, and the step still has to return.
  const auto blocker = e_.data().write("file", "not a folder");
  render().requestScreenshot(blocker / "shot.png");
  engine().step();
  EXPECT_TRUE(e_.logged().contains(LogLevel::Error, "shot.png"));
}

// For rows with valid set to false, seconds and file are placeholders that are not compared.
struct ParseCase {
  const char* text;
  bool valid;
  double seconds;
  const char* file;
};

class ScreenshotAt : public testing::TestWithParam<ParseCase> {};

TEST_P(ScreenshotAt, ParsesSecondsAndFile) {
  const ParseCase& c = GetParam();
  const auto got = parseScreenshotAt(c.text);
  ASSERT_EQ(got.has_value(), c.valid) << c.text;
  // A rejected text has no value to look into, so the comparison ends here.
  if (!got) return;
  EXPECT_DOUBLE_EQ(got->atSeconds, c.seconds);
  EXPECT_EQ(got->file, std::filesystem::path(c.file));
}

// The text is split at its first colon, so "2.5:out/a:b.png" keeps the second one in the file
// name. Zero seconds is accepted. A negative or non-numeric time, an empty time or file, and a
// text without a colon are refused.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotAt,
                         testing::Values(ParseCase{"8:ring.png", true, 8, "ring.png"},
                                         ParseCase{"2.5:out/a:b.png", true, 2.5, "out/a:b.png"},
                                         ParseCase{"0:/tmp/x.png", true, 0, "/tmp/x.png"},
                                         ParseCase{":x.png", false, 0, ""},
                                         ParseCase{"-1:x.png", false, 0, ""},
                                         ParseCase{"abc:x.png", false, 0, ""},
                                         ParseCase{"3:", false, 0, ""},
                                         ParseCase{"3", false, 0, ""}));

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RenderTest, HeadlessFramesAreRasterizedOnlyWhenReadOrWritten) {
  addCamera("Cam", 0, Color::black());
  SpriteRenderer* square = addSprite("Square", {0, 0, 0}, Color::white());
  square->color = Color{1, 0, 0, 1};
  engine().runFrames(10);
  EXPECT_EQ(render().framesRasterized(), 0u);
  EXPECT_EQ(render().lastFrameStats().items, 1);  // the draw list is still built

  // Read after the frame: drawn then, from what that frame recorded.
  square->color = Color{0, 1, 0, 1};
  engine().step();
  EXPECT_EQ(pixel(32, 16), kGreen);
  EXPECT_EQ(pixel(32, 16), kGreen);
  EXPECT_EQ(render().framesRasterized(), 1u);  // read twice, drawn once

  const auto file = e_.data().path() / "shot.png";
  // Writing a file needs the pixels, so this frame adds one to the count; the five frames after
  // it, which nobody reads, add nothing.
  render().requestScreenshot(file);
  engine().step();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(render().framesRasterized(), 2u);
  engine().runFrames(5);
  EXPECT_EQ(render().framesRasterized(), 2u);
}

/// A sprite that counts the frames that collect it.
class CountedSprite : public SpriteRenderer {
 public:
  int collected = 0;
  // Counts and then hands over to the base class, so the sprite is still drawn. With a single
  // camera in the scene the count equals the number of recorded frames.
  void collect(DrawList& list, const Camera& camera) override {
    ++collected;
    SpriteRenderer::collect(list, camera);
  }
};

TEST_F(RenderTest, FramesNobodyReadsAreNotRecordedYetTheirHooksRunAndScreenshotsAreRight) {
  Camera* cam = addCamera("Cam", 0, Color::black());
  int hooks = 0;
  cam->beforeDraw().subscribe(nullptr, [&](Camera&) { ++hooks; });
  auto* square = engine().createObject("Square")->addComponent<CountedSprite>();
  square->setSprite(solidSprite(Color::white()));
  square->color = Color{1, 0, 0, 1};
  int prepared = 0;
  int drawn = 0;
  // The second callback fills the draw list and runs in recorded frames only. The third prepares
  // the pass and runs in every frame, so per-frame work belongs there.
  render().addOverlayPass(
      nullptr, [&](DrawList&) { ++drawn; }, [&] { ++prepared; });
  render().setRecordsEveryFrame(false);
  engine().runFrames(5);
  EXPECT_EQ(square->collected, 0);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(prepared, 5);
  EXPECT_EQ(hooks, 5);
  EXPECT_FALSE(render().lastFrameRecorded());
  // Three reads of an unrecorded frame give empty images and, together, one logged error.
  EXPECT_TRUE(render().readFrame().empty());
  EXPECT_TRUE(render().frame().empty());
  EXPECT_TRUE(render().frame().empty());
  EXPECT_EQ(e_.logged().count(LogLevel::Error, "was read but not recorded"), 1);

  // The frame a screenshot is due on is recorded, with what that frame shows.
  square->color = Color{0, 1, 0, 1};
  const auto file = e_.data().path() / "due.png";
  // Due one sixtieth of a second ahead, so that the very next step reaches it.
  render().scheduleScreenshot({.atSeconds = engine().time().time() + 1.0 / 60, .file = file});
  engine().step();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(square->collected, 1);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(pixel(32, 16), kGreen);

  engine().runFrames(3);
  EXPECT_EQ(square->collected, 1);
  // Five frames, the screenshot frame and three more make nine, although only one of them was
  // recorded.
  EXPECT_EQ(prepared, 9);
  render().setRecordsEveryFrame(true);
  square->color = Color{0, 0, 1, 1};
  engine().step();
  EXPECT_EQ(square->collected, 2);
  EXPECT_EQ(pixel(32, 16), kBlue);
}

}  // namespace
}  // namespace engine
