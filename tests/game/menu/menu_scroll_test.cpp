/*
 * Drives the scrolling menu with an injected finger and reads the result back as the x position of
 * the icon grid. Each press, move and release is followed by one engine step, so a gesture is a
 * series of frames and its speed follows from the number of steps. The tests cover dragging, the
 * pull past the ends, flings, taps against drags, and the entrance that the "MenuScroll" operation
 * starts. Starting the menu comes first in each test, except where the screen has to be resized
 * before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

// The screen is 160 x 90 pixels, one UI unit a pixel; the row of 40-unit icons 10 apart is
// centred on it at x = 0. Six icons make a row 290 wide: it scrolls between +65 (the
// first icon at the left edge) and -65 (the last at the right edge). Three make one 140
// wide, which fits.
constexpr float kRowY = 45;
// Half of what does not fit on the screen: (290 - 160) / 2.
constexpr float kWideEnd = 65;

// Names run from "Icon-Mg0-" upwards in sibling order, so an index into the grid's children is
// also the number in the name.
std::vector<std::string> iconNames(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("Icon-Mg" + std::to_string(i) + "-");
  return out;
}

class ScrollingMenu : public kestro_test::MenuTest {
 protected:
  void startScrollingMenu(const std::vector<std::string>& names) {
    writeScene("Menu", kestro_test::scrollingMenuScene(names));
    ASSERT_TRUE(e->sceneManager().loadSceneNow("Menu"));
    e->step();
  }
  void press(float x) {
    e.inject().press({x, kRowY});
    e->step();
  }
  void moveTo(float x) {
    e.inject().move({x, kRowY});
    e->step();
  }
  void release() {
    e.inject().release();
    e->step();
  }
  /// Presses at `from` and slides to `to` in `steps` frames, then lifts.
  void drag(float from, float to, int steps = 10) {
    press(from);
    // Counting from 1 makes the last move land exactly on `to`: drag(80, 50, 3) visits 70, 60 and
    // 50.
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * static_cast<float>(i) / steps);
    release();
  }
  engine::ScrollView& scroll() {
    return *e->findObject("Canvas")->getComponent<engine::ScrollView>();
  }
};

TEST_F(ScrollingMenu, AWiggleLeavesTheRowAndADragMovesItWithTheFinger) {
  startScrollingMenu(iconNames(6));
  press(80);
  moveTo(76);
  moveTo(72);
  // The finger is 8 pixels from the press here; the next move makes it 12.
  EXPECT_FLOAT_EQ(gridX(), 0) << "under the drag threshold the row stays";
  moveTo(68);  // past the threshold: the drag begins here
  // Read only after the drag has begun, so that the pixels used up by the threshold do not enter
  // the comparison.
  float before = gridX();
  for (float x : {63.0f, 55.0f, 50.0f, 47.0f}) {
    // The last position has to be read before moveTo() replaces it; the first difference is 63 -
    // 68 = -5.
    const float finger = x - e.inject().lastPosition(0).x;
    moveTo(x);
    EXPECT_NEAR(gridX() - before, finger, 1e-3) << "the row moves as far as the finger";
    before = gridX();
  }
}

struct EndCase {
  const char* what;
  float from, to;
  float rest;
};

class RowEnd : public ScrollingMenu, public testing::WithParamInterface<EndCase> {};

// Both cases slide 140 pixels, so the row has to be more than 65 but less than 130 from the centre
// when the finger lifts, and then come to rest at 65 on the side it was pulled to.
TEST_P(RowEnd, PulledPastItStretchesLessThanTheFingerAndSettlesOnIt) {
  startScrollingMenu(iconNames(6));
  const EndCase& c = GetParam();
  drag(c.from, c.to);
  const float pulled = gridX();
  EXPECT_GT(std::abs(pulled), kWideEnd) << "the row went past its end";
  EXPECT_LT(std::abs(pulled), std::abs(c.to - c.from) - 10) << "the rubber gives less";
  e->runFrames(60);
  EXPECT_NEAR(gridX(), c.rest, 0.01);
  EXPECT_FLOAT_EQ(scroll().velocity().x, 0);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, RowEnd,
                         testing::Values(EndCase{"the first icon", 10, 150, kWideEnd},
                                         EndCase{"the last icon", 150, 10, -kWideEnd}),
                         [](const auto& info) { return info.index == 0 ? "First" : "Last"; });

TEST_F(ScrollingMenu, AFlingCoastsOnAndStopsWithinTheRow) {
  startScrollingMenu(iconNames(6));
  // Ten pixels a frame is quick enough to leave speed at the lift, and 30 pixels in all keep the
  // row well short of its end at -65, so there is room to coast.
  drag(80, 50, 3);
  const float released = gridX();
  EXPECT_LT(scroll().velocity().x, 0);
  e->runFrames(15);
  EXPECT_LT(gridX(), released) << "it keeps going after the finger lifts";
  e->runFrames(60 * 3);
  EXPECT_FLOAT_EQ(scroll().velocity().x, 0);
  EXPECT_GE(gridX(), -kWideEnd - 0.01f);
  EXPECT_LE(gridX(), kWideEnd + 0.01f);
}

TEST_F(ScrollingMenu, ARowThatFitsStretchesALittleAndSpringsBackToTheCentre) {
  startScrollingMenu(iconNames(3));
  press(60);
  for (float x : {70.0f, 80.0f, 90.0f, 100.0f}) moveTo(x);
  EXPECT_GT(gridX(), 0);
  // The finger slides 40 pixels in all; taking 10 off for the threshold gives the bound.
  EXPECT_LT(gridX(), 30) << "less than the finger moved past the threshold";
  release();
  e->runFrames(60);
  EXPECT_NEAR(gridX(), 0, 0.01);
}

struct MenuTapCase {
  float moved;  // pixels between press and release
  bool opens;
};

class TapOrDrag : public ScrollingMenu, public testing::WithParamInterface<MenuTapCase> {};

TEST_P(TapOrDrag, AShortWiggleIsATapAndADragIsNot) {
  // A single 40-unit icon covers pixels 60 to 100. Even the longest moves end at 65 and 95, still
  // on the icon, so the distance alone decides between tap and drag.
  startScrollingMenu({"Icon-MgA-"});
  press(80);
  moveTo(80 + GetParam().moved);
  release();
  EXPECT_EQ(e.logged().contains("Hee-Heeee Icon-MgA-"), GetParam().opens);
  // The loading screen's three times of 0.1 seconds add up to 18 frames at 60 a second, so 30
  // leave room for the scene to open.
  e->runFrames(30);
  EXPECT_EQ(scene(), GetParam().opens ? "MgA" : "Menu");
}

INSTANTIATE_TEST_SUITE_P(Moves, TapOrDrag,
                         testing::Values(MenuTapCase{0, true}, MenuTapCase{4, true},
                                         MenuTapCase{-6, true}, MenuTapCase{15, false},
                                         MenuTapCase{-15, false}));

// The expected grid x at the two ends of the entrance. A row that fits the screen has both at 0,
// because it has nowhere to scroll.
struct EntranceCase {
  int icons;
  float start, far;
};

class MeasuredEntrance : public ScrollingMenu, public testing::WithParamInterface<EntranceCase> {};

// The scene says startPos 300; the scroll view's ends on this screen decide instead.
TEST_P(MeasuredEntrance, RunsBetweenTheEndsTheScrollViewAllows) {
  startScrollingMenu(iconNames(GetParam().icons));
  call(menu(), "MenuScroll");
  struct Point {
    int frame;
    float x;
  };
  const EntranceCase& c = GetParam();
  int at = 0;
  for (Point p :
       {Point{30, c.start}, Point{150, c.far}, Point{240, c.start}, Point{300, c.start}}) {
    // Frames in the table count from the call, so only the difference is run: 30, 120, 90 and 60.
    e->runFrames(p.frame - at);
    at = p.frame;
    EXPECT_NEAR(gridX(), p.x, 1e-2) << "at frame " << p.frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, MeasuredEntrance,
                         testing::Values(EntranceCase{6, kWideEnd, -kWideEnd},
                                         EntranceCase{3, 0, 0}));

struct RowCase {
  int icons;
  int screenWidth;
};

class RowOfAnyLength : public ScrollingMenu, public testing::WithParamInterface<RowCase> {};

// However many icons and however wide the screen: the entrance shows the first icon at its
// start and the last at its far end, and a drag brings any icon wholly into view.
TEST_P(RowOfAnyLength, TheEntranceRunsToTheLastIconAndADragReachesEveryIcon) {
  const RowCase& c = GetParam();
  // The width is set before the scene loads, so the menu starts on the screen it is measured
  // against.
  e->screen().setSize(c.screenWidth, 90);
  startScrollingMenu(iconNames(c.icons));
  const float width = static_cast<float>(c.screenWidth);
  auto* grid = e->findObject("IconsGrid");
  const auto rectOf = [&](int i) {
    return grid->children()[static_cast<std::size_t>(i)]
        ->getComponent<engine::RectTransform>()
        ->worldRect();
  };
  const auto inView = [&](int i) {
    // Half a pixel of slack on each side absorbs rounding when an icon rests exactly at the edge.
    return rectOf(i).x >= -0.5f && rectOf(i).xMax() <= width + 0.5f;
  };
  call(menu(), "MenuScroll");
  e->runFrames(30);
  EXPECT_TRUE(inView(0)) << "the first icon at the start";
  e->runFrames(120);
  EXPECT_TRUE(inView(c.icons - 1)) << "the last icon at the far end";
  // This makes 270 frames since the call, past frame 240 where the row is back at its start, so
  // the drags do not compete with the entrance.
  e->runFrames(120);
  for (int i : {c.icons - 1, 0, c.icons / 2}) {
    // How far the icon's centre is from the middle of the screen. With 8 icons on 160 pixels and
    // the row at its start, the last icon is centred at 370, so the distance is -290.
    const float distance = width / 2 - (rectOf(i).x + rectOf(i).width / 2);
    press(width / 2);
    // Keeps each move to 8 pixels or less, and the leading 1 keeps the divisor above zero: 290
    // pixels take 37 steps.
    const int steps = 1 + static_cast<int>(std::abs(distance) / 8);
    for (int k = 1; k <= steps; ++k) moveTo(width / 2 + distance * static_cast<float>(k) / steps);
    // The finger rests before it lifts, unlike in drag(), which lifts straight after its last move
    // and can leave a fling.
    e->runFrames(10);
    release();
    // Centring an end icon pulls a long row past its end; these frames let it settle, with that
    // icon at the edge but wholly in view.
    e->runFrames(90);
    EXPECT_TRUE(inView(i)) << "icon " << i << " at " << rectOf(i).x;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowOfAnyLength,
                         testing::Values(RowCase{1, 160}, RowCase{3, 160}, RowCase{8, 160},
                                         RowCase{20, 160}, RowCase{8, 213}, RowCase{8, 120},
                                         RowCase{20, 320}),
                         [](const auto& info) {
                           return std::to_string(info.param.icons) + "IconsOn" +
                                  std::to_string(info.param.screenWidth) + "Pixels";
                         });

TEST_F(ScrollingMenu, AFingerOnTheRowTakesItFromTheEntrance) {
  startScrollingMenu(iconNames(6));
  call(menu(), "MenuScroll");
  e->runFrames(60);  // on the way to the far end
  press(80);
  moveTo(90);  // the drag begins
  moveTo(100);
  const float held = gridX();
  e->runFrames(60);
  EXPECT_FLOAT_EQ(gridX(), held) << "a still finger holds the row";
  release();
  // Well over 300 frames have passed since the call by the end of this run, so the entrance has
  // had its full length to move the row again.
  e->runFrames(60 * 4);
  EXPECT_NEAR(gridX(), held, 0.01) << "the entrance does not come back for it";
  EXPECT_TRUE(menu().scrolled()) << "the rest of the entrance still runs";
}

}  // namespace
}  // namespace game
