/*
 * Types the secret code on the parental gate of the shipped menu, then checks that the test screen
 * holds the menu back until it is closed. SetUp makes the whole approach, so both tests begin by
 * asserting that the overlay exists. One test sends a tap to a menu icon behind the overlay and
 * the other watches the touch handler's active flag; each then closes the overlay and expects the
 * menu or the flag to come back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/platform/mediation_test_screen.h"
#include "engine/runner/click_point.h"
#include "engine/ui/desktop_mediation_test_screen.h"
#include "game/input/touch_handler_extended.h"
#include "tests/game/app/shipped_app.h"

namespace game {
namespace {

const std::string kOverlayGate = "MainModel/GrownUpsCanvas/Gate";

/// The shipped menu with the mediation test screen opened by its secret code on the
/// parental gate, as a developer would open it.
class MediationOverlay : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e->sceneManager().loadSceneNow("Intro"));
    ASSERT_TRUE(e.reach("MainMenu"));
    e->runFrames(6 * 60);  // the entrance is over
    icon = e->findByPath("Canvas/IconsGrid/Icon-MgSpaceRocket-");
    ASSERT_NE(icon, nullptr);
    std::string why;
    // The pixel is worked out while the menu is still uncovered and kept, so the same spot can be
    // tapped later whatever lies on top of it.
    auto point = engine::clickPointOf(*e, *icon, why);
    ASSERT_TRUE(point) << why;
    iconPoint = *point;
    e.tap("Canvas/GrownUpsButton");
    e->runFrames(60);  // the gate slides in
    for (char digit : std::string("3961396")) e.tap(kOverlayGate + "/Card/Keypad/Key" + digit);
    e->runFrames(2);
  }
  engine::SceneObject* overlay() {
    return e->findObject(engine::DesktopMediationTestScreen::kOverlayName);
  }
  void tapAt(engine::Vec2 pixel) {
    e.inject().press(pixel);
    e->step();
    e.inject().release(pixel);
    e->step();
  }

  kestro_test::ShippedApp e;
  engine::SceneObject* icon = nullptr;
  engine::Vec2 iconPoint;
};

}  // namespace

TEST_F(MediationOverlay, ATapOnAnIconBehindItOpensNothingAndCloseClosesIt) {
  ASSERT_NE(overlay(), nullptr);
  auto* screen = e->service<engine::MediationTestScreen>();
  ASSERT_TRUE(screen->isShowing());
  tapAt(iconPoint);
  // Three seconds leave time for a scene change to show, had the tap reached the icon.
  e->runFrames(3 * 60);
  EXPECT_EQ(e.scene(), "MainMenu");
  EXPECT_FALSE(e.logged().contains("Hee-Heeee"));
  EXPECT_TRUE(screen->isShowing());

  e.tap(std::string(engine::DesktopMediationTestScreen::kOverlayName) + "/Close");
  e->step();
  EXPECT_FALSE(screen->isShowing());
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(e.logged().contains("HandleMediationTestScreenDismissed"));

  tapAt(iconPoint);  // the menu answers again
  // The same text was absent from the log before closing, so this tap must have written it.
  EXPECT_TRUE(e.logged().contains("Hee-Heeee Icon-MgSpaceRocket-"));
}

TEST_F(MediationOverlay, TheGameTouchesRestWhileItIsUp) {
  ASSERT_NE(overlay(), nullptr);
  auto* touches = TouchHandlerExtended::instance.get();
  ASSERT_NE(touches, nullptr);
  EXPECT_FALSE(touches->active);
  e.tap(std::string(engine::DesktopMediationTestScreen::kOverlayName) + "/Close");
  e->step();
  EXPECT_TRUE(touches->active);
}

}  // namespace game
