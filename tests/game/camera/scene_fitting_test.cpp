#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/physics/collider2d.h"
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
    // The size is set before the scene loads, so the scene's very first frame already fits this
    // screen.
    e->screen().setSize(screen.width, screen.height);
    std::ifstream in(kSource / "assets/scenes" / (name + ".json"));
    EXPECT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(in), name));
    e->step();
  }
  Camera& camera() { return e.camera(); }
  SceneObject& at(const std::string& path) {
    SceneObject* o = e->findByPath(path);
    // Throwing names the missing path and lets callers use the result as a reference without a
    // null check.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  /// The screen rectangle (pixels, origin bottom-left) of a sprite.
  Rect onScreen(const SpriteRenderer& sprite) {
    // Two opposite corners are enough because the bounds are axis-aligned; their difference on
    // screen gives the width and height.
    const Bounds b = sprite.bounds();
    const Vec3 lo = camera().worldToScreenPoint(b.min());
    const Vec3 hi = camera().worldToScreenPoint(b.max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  kestro_test::GameTestEngine e{kSource / "assets"};
};

bool inside(const Rect& inner, const Rect& outer) {
  // Half a pixel of slack on each side absorbs rounding from the world to screen conversion, so an
  // edge lying exactly on the border still counts as inside.
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

}  // namespace

TEST(SceneFitting, EveryLandscapeSceneKeepsTheDesignWholeOnEveryScreen) {
  for (const char* scene :
       {"Intro", "MainMenu", "MgPrincessCall", "MgValmora", "MgBalloonRide", "MgSpaceRocket",
        "MgAnimalBand", "MgColourBubbles", "MgShapeSorter", "MgMemoryPairs"}) {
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
    // Left, right and bottom are compared; the hills may end below the top of the view.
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
      // A canvas element's worldRect is already in screen pixels, so it compares directly with the
      // phone sprite once onScreen has converted that one.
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
    // Compared with the camera's pixelRect instead of the whole screen: at 2400x1080 the view runs
    // from x = 120 to x = 2280, and a button in the outer 120 pixels would sit on a bar.
    EXPECT_TRUE(inside(r, f.camera().pixelRect())) << s.width << "x" << s.height;
  }
}

// The shipped row is wider than every screen: the entrance runs from the end that shows the
// first icon to the end that shows the last and back, and a drag brings any icon into view.
// Nothing a child can tap lies within 200 design pixels of the back arrow, on any screen: a
// finger aiming at the game never lands on the way out, nor the other way round. Moving
// targets are checked over 20 s of play.
TEST(SceneFitting, NothingToTapLiesNearTheBackArrow) {
  for (const char* scene : {"MgAnimalBand", "MgColourBubbles", "MgShapeSorter", "MgMemoryPairs"}) {
    for (const ScreenCase& s : kScreens) {
      FittedScene f(scene, s);
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + "x" +
                   std::to_string(s.height));
      const Rect arrow = f.at("BackCanvas/BackButton").getComponent<RectTransform>()->worldRect();
      // Design pixels to screen pixels: the design's 1080 rows fill the view's height or less.
      const float perDesign =
          std::min(f.camera().pixelRect().height / 1080.0f, f.camera().pixelRect().width / 1920.0f);
      const float margin = 200 * perDesign;
      const Rect zone{arrow.x - margin, arrow.y - margin, arrow.width + 2 * margin,
                      arrow.height + 2 * margin};
      for (int frame = 0; frame < 60 * 20; frame += 10) {
        f.e->forEachRoot([&](SceneObject& root) {
          for (Collider2D* c : root.getComponentsInChildren<Collider2D>(false)) {
            const Bounds b = c->bounds();
            const Vec3 lo = f.camera().worldToScreenPoint(b.min());
            const Vec3 hi = f.camera().worldToScreenPoint(b.max());
            const bool apart =
                hi.x <= zone.x || lo.x >= zone.xMax() || hi.y <= zone.y || lo.y >= zone.yMax();
            EXPECT_TRUE(apart) << c->object().path() << " at frame " << frame;
          }
        });
        f.e->runFrames(10);
      }
    }
  }
}

// The meadow of the band and the grass of the bubbles: no strip of sky below them at the
// bottom of a tablet's taller view, nor beside them on a wide phone.
TEST(SceneFitting, TheGroundOfTheNewGamesReachesTheBottomCornersOfTheView) {
  for (auto [scene, ground] :
       {std::pair{"MgAnimalBand", "Meadow"}, std::pair{"MgColourBubbles", "Grass"}}) {
    for (const ScreenCase& s : kScreens) {
      FittedScene f(scene, s);
      const Rect view = f.camera().worldRect();
      float left = 1e9f, right = -1e9f, bottom = 1e9f;
      for (SpriteRenderer* r : f.at(ground).getComponentsInChildren<SpriteRenderer>()) {
        left = std::min(left, r->bounds().min().x);
        right = std::max(right, r->bounds().max().x);
        bottom = std::min(bottom, r->bounds().min().y);
      }
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.width) + "x" +
                   std::to_string(s.height));
      EXPECT_LT(bottom, view.y);
      EXPECT_LT(left, view.x);
      EXPECT_GT(right, view.xMax());
    }
  }
}

// A child's fingertip is large and not precise: every target of the new games is at least
// 120 design pixels (1.2 units) across, the bubbles that come along over 20 s included.
TEST(SceneFitting, EveryTargetOfTheNewGamesIsAtLeast120DesignPixelsAcross) {
  for (const char* scene : {"MgAnimalBand", "MgColourBubbles", "MgShapeSorter", "MgMemoryPairs"}) {
    FittedScene f(scene, kScreens[0]);
    int seen = 0;
    for (int frame = 0; frame < 60 * 20; frame += 30) {
      f.e->forEachRoot([&](SceneObject& root) {
        for (Collider2D* c : root.getComponentsInChildren<Collider2D>(false)) {
          const Bounds b = c->bounds();
          EXPECT_GE(std::min(b.max().x - b.min().x, b.max().y - b.min().y), 1.2f - 1e-4f)
              << scene << ": " << c->object().path();
          ++seen;
        }
      });
      f.e->runFrames(30);
    }
    EXPECT_GT(seen, 40) << scene;
  }
}

TEST(SceneFitting, TheMenuEntranceRunsFromEndToEndOfTheRowOnEveryScreen) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MainMenu", s);
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    const auto row = [&] {
      return f.at("Canvas/IconsGrid").getComponent<RectTransform>()->worldRect();
    };
    ASSERT_GT(row().width, static_cast<float>(s.width)) << "the row does not fit";
    // The clip starts the entrance at 0.2 s (frame 12): at the first end half a second
    // later, at the far end two seconds after that, back 1.5 s later.
    int at = 0;  // FittedScene has played frame 0
    for (auto [frame, firstEnd] :
         {std::pair{42, true}, std::pair{162, false}, std::pair{252, true}, std::pair{400, true}}) {
      f.e->runFrames(frame - at);
      at = frame;
      if (firstEnd) {
        EXPECT_NEAR(row().x, 0, 0.5f) << "frame " << frame;
      } else {
        EXPECT_NEAR(row().xMax(), static_cast<float>(s.width), 0.5f) << "frame " << frame;
      }
    }
  }
}

TEST(SceneFitting, EveryMenuIconCanBeDraggedIntoViewOnEveryScreen) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MainMenu", s);
    f.e->runFrames(60 * 5);  // the entrance
    const float width = static_cast<float>(s.width);
    for (const auto& icon : f.at("Canvas/IconsGrid").children()) {
      SCOPED_TRACE(icon->name() + " at " + std::to_string(s.width) + "x" +
                   std::to_string(s.height));
      const auto rect = [&] { return icon->getComponent<RectTransform>()->worldRect(); };
      // Press between the icons' row and the hill, slide the icon's way to the middle of the
      // screen in short steps, hold still, lift.
      const float y = rect().y - 20;
      float x = width / 2;
      const float distance = width / 2 - (rect().x + rect().width / 2);
      f.e.inject().press({x, y});
      f.e->step();
      const int steps = 1 + static_cast<int>(std::abs(distance) / 30);
      for (int i = 1; i <= steps; ++i) {
        f.e.inject().move({x + distance * static_cast<float>(i) / steps, y});
        f.e->step();
      }
      f.e->runFrames(10);
      f.e.inject().release();
      f.e->runFrames(90);
      EXPECT_GE(rect().x, -0.5f);
      EXPECT_LE(rect().xMax(), width + 0.5f);
      EXPECT_EQ(f.e->activeScene().name(), "MainMenu") << "a drag opens no game";
    }
  }
}

TEST(SceneFitting, TheBalloonRidesFarHillsReachPastTheBottomOfTheView) {
  for (const ScreenCase& s : kScreens) {
    FittedScene f("MgBalloonRide", s);
    // The hills are a child of the moving camera, so their lower edge is checked during the ride
    // and not just on the first frame.
    f.e->runFrames(60 * 3);  // the camera on its way along the ride
    const Rect view = f.camera().worldRect();
    const Bounds hills = f.at("Main Camera/FarHills").getComponent<SpriteRenderer>()->bounds();
    EXPECT_LT(hills.min().y, view.y) << s.width << "x" << s.height;
  }
}
