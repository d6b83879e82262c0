/*
 * Checks the desktop mediation test screen: an overlay that show() asks for, that appears on the
 * next frame, and that goes away through its close button. The tests step the engine between
 * actions, because the overlay and the dismissed event both wait for a frame, while isShowing
 * changes at once. Clicks are made directly on the button or as injected taps, which also cover
 * hit testing.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/mediation_test_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/desktop_mediation_test_screen.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class MediationTestScreenTest : public ui_test::UiTest {
 protected:
  MediationTestScreen& screen() { return *e->service<MediationTestScreen>(); }
  // Looked up afresh on each call, since it is null until the frame after show() and again after
  // the close. closeButton() may only be called while it exists.
  SceneObject* overlay() { return e->findObject(DesktopMediationTestScreen::kOverlayName); }
  Button* closeButton() { return overlay()->findChild("Close")->getComponent<Button>(); }
};

TEST_F(MediationTestScreenTest, ShownFromAnotherThreadItAppearsOnTheMainThreadNextFrame) {
  // The join makes sure show() has returned before the checks, so the missing overlay is due to
  // the frame not having run.
  std::thread([&] { screen().show(); }).join();
  EXPECT_TRUE(screen().isShowing());
  EXPECT_EQ(overlay(), nullptr);
  e->step();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->isPersistent());
}

TEST_F(MediationTestScreenTest, TheCloseButtonRaisesDismissedOnceOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  int dismissed = 0;
  screen().dismissed().subscribe(nullptr, [&](MediationTestScreen&) {
    ++dismissed;
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
  });
  screen().show();
  // A second show() before the frame must not lead to a second overlay or dismissal.
  screen().show();
  e->step();
  closeButton()->click();
  EXPECT_FALSE(screen().isShowing());
  EXPECT_EQ(dismissed, 0) << "subscribers run from the queue, at the next frame";
  e->step();
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(overlay(), nullptr);
  static_cast<DesktopMediationTestScreen&>(screen()).close();
  e->step();
  EXPECT_EQ(dismissed, 1) << "closing a screen that is not up raises nothing";
}

TEST_F(MediationTestScreenTest, TheCloseButtonAnswersATapOnIt) {
  screen().show();
  e->step();
  e->step();
  const Rect box = closeButton()->getComponent<RectTransform>()->worldRect();
  const Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
  // Press and release each get a frame of their own, as a real tap would span.
  inject().press(centre, 0);
  e->step();
  inject().release(centre, 0);
  e->step();
  e->step();
  EXPECT_FALSE(screen().isShowing());
}

TEST_F(MediationTestScreenTest, ItIsAboveEveryCanvasAndTakesEveryTapWhileUp) {
  // A button on the topmost layer with a high order, as a scene's UI might have.
  Canvas* ui = canvas("SceneUi", 30000);
  ui->sortingLayerName = "UI";
  image("Behind", &ui->object(), {200, 150}, {400, 300});
  int clicked = 0;
  e->findObject("Behind")->addComponent<Button>()->onClick.addListener(nullptr, [&] { ++clicked; });
  screen().show();
  e->step();
  auto* overlayCanvas = overlay()->getComponent<Canvas>();
  EXPECT_EQ(overlayCanvas->sortingLayerName, "UI");
  EXPECT_EQ(rootCanvasesInDrawOrder(*e).back(), overlayCanvas);
  // A tap on the shade, away from the close button, reaches nothing behind it.
  for (int i = 0; i < 2; ++i) {
    // Tapping twice also shows that the first tap did not close the screen and let the second
    // through.
    inject().press({20, 280}, 0);
    e->step();
    inject().release({20, 280}, 0);
    e->step();
  }
  EXPECT_EQ(clicked, 0);
  EXPECT_TRUE(screen().isShowing());
  closeButton()->click();
  e->step();
  // The same point now reaches the button, which proves that (20, 280) lies on it and that the
  // earlier zero was the overlay's doing.
  inject().press({20, 280}, 0);
  e->step();
  inject().release({20, 280}, 0);
  e->step();
  EXPECT_EQ(clicked, 1) << "once closed, the scene's UI answers again";
}

}  // namespace
