#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/adaptative_camera_landscape.h"
#include "tests/support/game_test_engine.h"

using namespace engine;

namespace {

const std::filesystem::path kSource = KESTRO_SOURCE_DIR;

struct ScreenCase {
  int width, height;
  Rect viewport;
};
// A 16:9 screen, a wide phone beyond 2:1 and a 4:3 tablet.
const ScreenCase kScreens[] = {
    {1920, 1080, {0, 0, 1, 1}}, {2400, 1080, {0.05f, 0, 0.9f, 1}}, {1024, 768, {0, 0, 1, 1}}};

/// A shipped scene on a screen of the given size, one frame in.
class FittedScene {
 public:
  FittedScene(const std::string& name, const ScreenCase& screen) {
    e->screen().setSize(screen.width, screen.height);
    std::ifstream in(kSource / "assets/scenes" / (name + ".json"));
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), name));
    e->step();
  }
  Camera& camera() { return e.camera(); }
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  /// The screen rectangle (pixels, origin bottom-left) of a sprite.
  Rect onScreen(const SpriteRenderer& sprite) {
    const Bounds b = sprite.bounds();
    const Vec3 lo = camera().worldToScreenPoint(b.min());
    const Vec3 hi = camera().worldToScreenPoint(b.max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  kestro_test::GameTestEngine e{kSource / "assets"};
};

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

}  // namespace

TEST(SceneFitting, EveryLandscapeSceneKeepsTheDesignWholeOnEveryScreen) {
  for (const char* scene : {"Intro", "MainMenu", "MgPrincessCall", "MgValmora", "MgBalloonRide",
                            "MgSpaceRocket", "MgShapeSorter", "MgMemoryPairs"}) {
    for (const ScreenCase& s : kScreens) {
      FittedScene f(scene, s);
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + "x" +
                   std::to_string(s.height));
      ASSERT_NE(f.camera().getComponent<game::AdaptativeCameraLandscape>(), nullptr);
      EXPECT_NEAR(f.camera().viewport.x, s.viewport.x, 1e-6);
      EXPECT_NEAR(f.camera().viewport.width, s.viewport.width, 1e-6);
      // The whole 19.2 x 10.8 design is in view.
      const Rect world = f.camera().worldRect();
      EXPECT_LE(world.width, 21.6f + 1e-3f);
      EXPECT_GE(world.width, 19.2f - 1e-3f);
      EXPECT_GE(world.height, 10.8f - 1e-3f);
    }
  }
}

TEST(SceneFitting, ThePhoneGamesHillsReachTheCornersOfTheView) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MgPrincessCall", s);
    const Rect view = f.camera().worldRect();
    const Bounds hills = f.at("Background/Hills").getComponent<SpriteRenderer>()->bounds();
    EXPECT_LE(hills.min().x, view.x) << s.width << "x" << s.height;
    EXPECT_GE(hills.max().x, view.xMax()) << s.width << "x" << s.height;
    EXPECT_LE(hills.min().y, view.y) << s.width << "x" << s.height;
  }
}

TEST(SceneFitting, ThePhoneGamesSideDecorationsAreWhollyInView) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MgPrincessCall", s);
    const Rect view = f.camera().pixelRect();
    for (const char* decor : {"Decor/Sun", "Decor/Star", "Decor/Balloon", "Decor/Heart"}) {
      const Rect r = f.onScreen(*f.at(decor).getComponent<SpriteRenderer>());
      EXPECT_TRUE(inside(r, view)) << decor << " at " << s.width << "x" << s.height;
    }
  }
}

TEST(SceneFitting, TheChatsArrowsAndPageDotsSitInsideThePhone) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MgValmora", s);
    const Rect phone = f.onScreen(*f.at("Phone").getComponent<SpriteRenderer>());
    for (const char* ui :
         {"Canvas/ArrowLeft", "Canvas/ArrowRight", "Canvas/Keyboard/EmojiPage0/PageDots"}) {
      const Rect r = f.at(ui).getComponent<RectTransform>()->worldRect();
      EXPECT_TRUE(inside(r, phone)) << ui << " at " << s.width << "x" << s.height;
    }
  }
}

TEST(SceneFitting, TheShapeSorterAndMemoryPairsBackdropsFillTheViewOnEveryScreen) {
  for (const auto& [scene, backdrop] :
       {std::pair{"MgShapeSorter", "Room"}, std::pair{"MgMemoryPairs", "Meadow"}}) {
    for (const ScreenCase& s : kScreens) {
      FittedScene f(scene, s);
      const Rect view = f.camera().worldRect();
      const Bounds b = f.at(backdrop).getComponent<SpriteRenderer>()->bounds();
      EXPECT_TRUE(b.min().x <= view.x && b.max().x >= view.xMax() && b.min().y <= view.y &&
                  b.max().y >= view.yMax())
          << scene << " at " << s.width << "x" << s.height;
    }
  }
}

TEST(SceneFitting, TheBackButtonStaysInsideTheViewNotOverTheBars) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MgBalloonRide", s);
    const Rect r = f.at("BackCanvas/BackButton").getComponent<RectTransform>()->worldRect();
    EXPECT_TRUE(inside(r, f.camera().pixelRect())) << s.width << "x" << s.height;
  }
}

TEST(SceneFitting, TheMenuRowRestsCentredAndSpringsBackThereWhenDragged) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MainMenu", s);
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    f.e->runFrames(60 * 5);  // the entrance
    const auto row = [&] {
      return f.at("Canvas/IconsGrid").getComponent<RectTransform>()->worldRect();
    };
    const auto centre = [&] {
      const Rect r = row();
      return Vec2{r.x + r.width / 2, r.y + r.height / 2};
    };
    const Vec2 rest = centre();
    // A row wider than the screen rests where its entrance left it, not centred.
    const bool fits = row().width <= f.camera().pixelRect().width;
    if (fits) {
      EXPECT_NEAR(rest.x, s.width / 2.0f, 0.5f);
    }
    f.e.inject().press(rest);
    f.e->step();
    for (int i = 1; i <= 10; ++i) {
      f.e.inject().move({rest.x - 30.0f * static_cast<float>(i), rest.y});
      f.e->step();
    }
    EXPECT_LT(centre().x, rest.x - 20) << "the row follows the finger a little";
    f.e.inject().release();
    f.e->runFrames(60);
    if (fits) {
      EXPECT_NEAR(centre().x, rest.x, 0.5f);
    } else {
      EXPECT_LT(centre().x, rest.x - 20) << "a wider row stays where it was dragged";
      EXPECT_TRUE(row().x < s.width / 2.0f && row().xMax() > s.width / 2.0f)
          << "and never leaves the screen";
    }
    EXPECT_EQ(f.e->activeScene().name(), "MainMenu") << "a drag opens no game";
  }
}

TEST(SceneFitting, TheBalloonRidesFarHillsReachPastTheBottomOfTheView) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MgBalloonRide", s);
    f.e->runFrames(60 * 3);  // the camera on its way along the ride
    const Rect view = f.camera().worldRect();
    const Bounds hills = f.at("Main Camera/FarHills").getComponent<SpriteRenderer>()->bounds();
    EXPECT_LT(hills.min().y, view.y) << s.width << "x" << s.height;
  }
}
