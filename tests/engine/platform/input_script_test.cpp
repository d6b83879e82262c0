/*
 * Tests input scripts, the timed text lines that drive touches, clicks, holds, pauses and screen
 * changes in an engine. The parse tests work on text alone and look at the actions or at the
 * captured errors. The playback tests share a fixture that writes the script to a file, loads it
 * and then steps the engine by hand, so the times in a script are game time and do not depend on
 * the speed of the machine. They see the outcome through finger 0's touch phases, the frame count,
 * button clicks and the log. The last two hand the loader paths it must refuse.
 */
#include "engine/platform/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/app_lifecycle.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/platform/input_install.h"
#include "engine/platform/input_script_player.h"
#include "engine/render/render_install.h"
#include "engine/runner/click_point.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_install.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

// The script lines are out of time order on purpose: the checks below index the actions by time,
// while each action keeps the number of the line it came from.
TEST(InputScriptParse, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);
  const auto script = InputScript::parse(
      "# a comment\n"
      "\n"
      "1.5 tap 100 200   # trailing comment\n"
      "0.25 down 10 20 2\n"
      "0.5 move 11.5 21\n"
      "2 up 12 22 2\r\n"
      "3 click Canvas/Play Button\n"
      "4 hold Canvas/Big Key 0.75\n"
      "5 background 2.5\n"
      "6 screen 720 1280\n",
      "demo.txt", log);
  EXPECT_TRUE(capture->lines(LogLevel::Error).empty());
  ASSERT_EQ(script.actions.size(), 8u);
  const InputAction& down = script.actions[0];  // sorted by time
  EXPECT_EQ(down.kind, InputActionKind::Down);
  EXPECT_DOUBLE_EQ(down.atSeconds, 0.25);
  EXPECT_EQ(down.finger, 2);
  EXPECT_EQ(down.line, 4);
  EXPECT_EQ(script.actions[1].kind, InputActionKind::Move);
  EXPECT_EQ(script.actions[1].pixels, (Vec2{11.5f, 21}));
  // The move line names no finger, which means finger 0.
  EXPECT_EQ(script.actions[1].finger, 0);
  EXPECT_EQ(script.actions[2].kind, InputActionKind::Tap);
  EXPECT_EQ(script.actions[2].pixels, (Vec2{100, 200}));
  // This line ends in "\r\n"; reading it without an error shows that the carriage return does not
  // stick to the last word, the finger "2".
  EXPECT_EQ(script.actions[3].kind, InputActionKind::Up);
  EXPECT_EQ(script.actions[4].path, "Canvas/Play Button");
  EXPECT_EQ(script.actions[5].kind, InputActionKind::Hold);
  // A path may hold spaces. For a hold, the last word is the seconds and everything between the
  // action and that word is the path, so "Canvas/Big Key 0.75" splits before 0.75.
  EXPECT_EQ(script.actions[5].path, "Canvas/Big Key");
  EXPECT_DOUBLE_EQ(script.actions[5].holdSeconds, 0.75);
  EXPECT_EQ(script.actions[6].kind, InputActionKind::Background);
  EXPECT_DOUBLE_EQ(script.actions[6].holdSeconds, 2.5);
  EXPECT_EQ(script.actions[7].kind, InputActionKind::Screen);
  EXPECT_EQ(script.actions[7].width, 720);
  EXPECT_EQ(script.actions[7].height, 1280);
}

// One malformed line and a piece of text its error must contain. The piece is matched as a
// substring, so it need not be the whole message.
struct BadScriptLine {
  const char* line;
  const char* problem;
};

class InputScriptBadLines : public ::testing::TestWithParam<BadScriptLine> {};

TEST_P(InputScriptBadLines, AreSkippedWithOneErrorNamingTheLine) {
  Log log;
  auto capture = std::make_shared<CaptureSink>();
  log.addSink(capture);
  const std::string text = std::string("0 tap 1 1\n") + GetParam().line + "\n1 tap 2 2\n";
  const auto script = InputScript::parse(text, "bad.txt", log);
  EXPECT_EQ(script.actions.size(), 2u);
  const auto errors = capture->lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("input script \"bad.txt\" line 2: "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().problem), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("expected \"T tap X Y\""), std::string::npos) << errors[0];
}

// The large numbers test different limits: 1e39 fits a double but not a float, 1e400 fits neither,
// and 99999999999 is beyond a 32-bit int. "nan" and "inf" are words that number parsers such as
// strtod accept, so they need a refusal of their own.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptBadLines,
    ::testing::Values(BadScriptLine{"soon tap 1 1", "the time \"soon\""},
                      BadScriptLine{"-1 tap 1 1", "of at least 0"},
                      BadScriptLine{"1 tap 1", "\"tap\" takes X Y"},
                      BadScriptLine{"1 tap 1 2 3", "\"tap\" takes X Y"},
                      BadScriptLine{"1 down 1 2 x", "the finger \"x\""},
                      BadScriptLine{"1 move a b", "not two numbers"},
                      BadScriptLine{"1 swipe 1 2", "unknown action \"swipe\""},
                      BadScriptLine{"1 click", "\"click\" takes an object path"},
                      BadScriptLine{"1 hold Canvas/Key", "takes an object path and a number"},
                      BadScriptLine{"1 hold Canvas/Key long", "the hold time \"long\""},
                      BadScriptLine{"7", "too few words"},
                      BadScriptLine{"1 tap 1e39 5", "not two numbers of pixels from -1e6 to 1e6"},
                      BadScriptLine{"1 move 5 -2000000", "not two numbers of pixels"},
                      BadScriptLine{"1 tap nan 5", "not two numbers"},
                      BadScriptLine{"1 tap inf 5", "not two numbers"},
                      BadScriptLine{"1e400 tap 1 1", "the time \"1e400\""},
                      BadScriptLine{"1e39 tap 1 1", "at most 1e7"},
                      BadScriptLine{"1 hold Canvas/Key 1e39", "the hold time \"1e39\""},
                      BadScriptLine{"1 down 1 2 99999999999", "the finger \"99999999999\""},
                      BadScriptLine{"1 background", "\"background\" takes a number of seconds"},
                      BadScriptLine{"1 background -2", "\"background\" takes a number of seconds"},
                      BadScriptLine{"1 background 2 3", "\"background\" takes a number of seconds"},
                      BadScriptLine{"1 screen 720", "\"screen\" takes a width and a height"},
                      BadScriptLine{"1 screen 0 720", "\"screen\" takes a width and a height"},
                      BadScriptLine{"1 screen 720 99999",
                                    "\"screen\" takes a width and a height"}));

// An engine with a 400 x 300 screen and the services that playback needs. The height matters to
// the tests, because script pixels are flipped against it.
class InputScriptPlayback : public ::testing::Test {
 protected:
  InputScriptPlayback() {
    installRender(*e, {.width = 400, .height = 300});
    installInput(*e);
    installUi(*e);
    installClickPoints(*e);
    // Looked up after installInput, which provides the service; the pointer is borrowed from the
    // engine.
    input = e->service<Input>();
  }
  void play(const std::string& text) {
    const auto file = e.data().write("script.txt", text);
    // A failed ASSERT here leaves only this helper, so the calling test would carry on without a
    // script.
    ASSERT_TRUE(loadInputScript(*e, file));
  }
  /// Steps until a frame sees the finger begin; returns that frame's game time.
  double timeOfFirstBegan(int maxFrames) {
    // The phase is read after each step because Began lasts a single frame for a tap. Game time
    // does not go below zero, so -1 cannot be mistaken for a real time.
    for (int i = 0; i < maxFrames; ++i) {
      e->step();
      auto t = input->touchOf(0);
      if (t && t->phase == TouchPhase::Began) return e->time().time();
    }
    return -1;
  }
  kestro_test::TestEngine e;
  Input* input = nullptr;
};

TEST_F(InputScriptPlayback, FiresEachActionInTheFrameItsTimeIsReached) {
  // On the 300-pixel-high screen, y 50 from the top becomes 300 - 50 = 250 from the bottom; x
  // stays 100.
  play("0.5 tap 100 50\n");
  EXPECT_NEAR(timeOfFirstBegan(120), 0.5, 1e-6);  // frame 31, which starts at 30/60 s
  EXPECT_EQ(e->time().frameCount(), 31u);
  // Top-left script pixels become bottom-left screen pixels.
  EXPECT_EQ(input->touchOf(0)->position, (Vec2{100, 250}));
  // A tap spans two frames: the finger begins in one and ends in the next.
  e->step();
  EXPECT_EQ(input->touchOf(0)->phase, TouchPhase::Ended);
}

TEST_F(InputScriptPlayback, BackgroundStopsTheGameClockForItsSecondsAndScreenResizes) {
  // Two lines share the time 0.5. The screen line must still run in the frame that sends the app
  // away, not wait until the pause is over.
  play("0.5 background 1.0\n0.5 screen 300 400\n0.75 tap 10 10\n");
  e->runFor(0.5);  // frame 31 starts at 0.5 s and sends the app away
  EXPECT_TRUE(e->lifecycle().inBackground());
  EXPECT_EQ(e->screen().width(), 300);
  EXPECT_EQ(e->screen().height(), 400);
  // 60 steps of 1/60 s make up the 1.0 s of the background line. The frame count stays at 31
  // meanwhile, since these steps do not advance the game clock.
  for (int i = 0; i < 60; ++i) e->step();  // a second of pause steps
  EXPECT_FALSE(e->lifecycle().inBackground());
  EXPECT_EQ(e->time().frameCount(), 31u);
  // The next line's time is game time: 0.75 s is 15 frames on, not 60 + 15.
  EXPECT_NEAR(timeOfFirstBegan(30), 0.75, 1e-6);
  EXPECT_EQ(e->time().frameCount(), 46u);
}

TEST_F(InputScriptPlayback, AHoldReleasesAfterItsSeconds) {
  auto* o = e->createObject("Spot");
  o->addComponent<RectTransform>();
  play("0.1 hold Spot 0.5\n");
  // Called only to advance to the frame where the press begins; its time is not needed.
  timeOfFirstBegan(60);
  int frames = 0;
  // The touch is expected to stay present until it ends, as it is read without a check. The cap of
  // 100 frames, well above the 30 that 0.5 s takes, stops the loop if no release comes.
  while (input->touchOf(0)->phase != TouchPhase::Ended && frames < 100) {
    e->step();
    ++frames;
  }
  EXPECT_NEAR(e->time().time(), 0.6, 1e-6);  // the release shows in the frame it is due
}

TEST_F(InputScriptPlayback, ClickOnAButtonPathRunsItsOnClick) {
  // The button is placed by anchors and an offset under a nested panel. The script gives only its
  // path, so the click has to find the point from the laid-out rectangle and reach the button as a
  // touch.
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "children": [
        {"name": "Play Button", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
           "anchoredPosition": [-60, 40], "sizeDelta": [80, 50]},
          {"type": "UiImage"}, {"type": "Button"}]}]}]}]})"),
                                                  "Menu"));
  int clicks = 0;
  // The listener refers to a local of this test while the button belongs to the fixture's engine,
  // so no frame may run after the test body returns.
  e->findByPath("Canvas/Panel/Play Button")
      ->getComponent<Button>()
      ->onClick.addListener(nullptr, [&] { ++clicks; });
  play("0.2 click Canvas/Panel/Play Button\n");
  e->runFor(0.5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputScriptPlayback, AnUnknownPathIsLoggedAndTheScriptGoesOn) {
  play("0.1 click Canvas/Nowhere\n0.2 tap 10 10\n");
  e->runFor(0.5);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error,
                                  "input script \"" + (e.data().path() / "script.txt").string() +
                                      "\" line 1: no object at path \"Canvas/Nowhere\""));
  EXPECT_TRUE(e->service<InputScriptPlayer>()->finished());
  // One error in total: the missing object is not looked up and reported again in later frames,
  // and the tap after it adds none.
  EXPECT_EQ(e.logged().count(LogLevel::Error, "input script"), 1);
}

TEST_F(InputScriptPlayback, AMissingScriptFileIsOneClearError) {
  EXPECT_FALSE(loadInputScript(*e, e.data().path() / "nope.txt"));
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "could not be read; check the --input path"));
}

// Opening a fifo for reading can block until a writer appears, and /dev/zero has no end, so the
// loader has to look at the kind of file before it reads. Otherwise this test would hang instead
// of failing.
TEST_F(InputScriptPlayback, APathThatIsNotARegularFileIsOneClearError) {
  struct Case {
    std::filesystem::path path;
    const char* why;
  };
  const auto fifo = e.data().path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Case cases[] = {{e.data().path(), "it is a folder, not a regular file"},
                        {fifo, "it is not a regular file"},
                        {"/dev/zero", "it is not a regular file"}};
  for (const Case& c : cases) {
    // Cleared for each case, so the single error counted below belongs to this path.
    e.logged().clear();
    EXPECT_FALSE(loadInputScript(*e, c.path)) << c.path;
    const auto errors = e.logged().lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.path;
    EXPECT_NE(errors[0].find(c.path.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
  }
}

}  // namespace
