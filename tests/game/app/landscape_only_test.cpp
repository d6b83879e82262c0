/*
 * Turns the screen of the running app upright and back, and checks the app's state, its frame
 * count and the picture shown meanwhile.
 */
#include <gtest/gtest.h>

#include "engine/core/app_lifecycle.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_service.h"
#include "tests/game/app/shipped_app.h"

namespace {

TEST(LandscapeOnly, TheShippedAppHeldUprightShowsThePhoneTurningAndGoesOnWhenTurned) {
  kestro_test::ShippedApp app;
  app->sceneManager().loadSceneNow("MainMenu");
  app->runFrames(30);
  const std::uint64_t frame = app->time().frameCount();
  app->screen().setSize(180, 320);
  app->runFrames(60);
  EXPECT_EQ(app->lifecycle().state(), engine::AppState::Paused);
  EXPECT_EQ(app->time().frameCount(), frame + 1);  // the frame that read the turn
  // The phone's orange body at the middle of the screen, over the sky-blue background.
  const engine::Image& shown = app->service<engine::RenderService>()->frame();
  const engine::Rgba8 corner = shown.at(2, 2);
  EXPECT_LT(corner.r, corner.b);
  // On a picture of 180 by 320 this is the pixel (120, 179), right of the centre and a little
  // below it.
  const engine::Rgba8 middle = shown.at(shown.width / 2 + 30, shown.height * 56 / 100);
  EXPECT_GT(middle.r, middle.b);

  app->screen().setSize(320, 180);
  // Of these two runs only one counts as a frame: one was counted while upright, and the total is
  // now two.
  app->runFrames(2);
  EXPECT_EQ(app->lifecycle().state(), engine::AppState::Foreground);
  EXPECT_EQ(app->time().frameCount(), frame + 2);
  EXPECT_FALSE(app.logged().contains(engine::LogLevel::Error, ""));
}

}  // namespace
