/*
 * Checks that presses on 2D colliders in the world reach handler components on the same object.
 * The fixture installs physics, a camera and two boxes, and the handlers write to the shared
 * `journal`, whose order the tests compare.
 */
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_install.h"
#include "engine/render/camera.h"
#include "engine/ui/collider_pointer_handler.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class PressLog : public Component, public ColliderPointerHandler {
 public:
  // Not owned, and dereferenced without a check, so it must be set before the first pointer event.
  std::vector<std::string>* log = nullptr;
  void onColliderPointerDown() override { log->push_back(object().name() + ":down"); }
  void onColliderPointerUp() override { log->push_back(object().name() + ":up"); }
};

class ColliderPointerTest : public UiTest {
 protected:
  // The view is 2 * 1.5 = 3 units high on a 300 pixel screen. With the camera at the origin, the
  // boxes at x = -1 and 1 lie around pixels (100, 150) and (300, 150).
  ColliderPointerTest() {
    installPhysics(*e);
    SceneObject* cam = e->createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 1.5f;  // 100 pixels a unit
    for (auto [name, x] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
      SceneObject* o = e->createObject(name);
      o->transform().setPosition({x, 0, 0});
      o->addComponent<BoxCollider2D>();
      o->addComponent<PressLog>()->log = &journal;
    }
  }
};

TEST_F(ColliderPointerTest, TheObjectPressedGetsTheUpWhereverThePointerIsReleased) {
  inject().press({300, 150});  // world (1, 0)
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Right:down"}));
  inject().move({100, 150});  // over Left
  e->step();
  inject().release({100, 150});
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Right:down", "Right:up"}));
}

// The cover image spans the whole 400 x 300 screen, so the press is over UI and must still reach
// the box behind it.
TEST_F(ColliderPointerTest, OnlyThePrimaryTouchCountsAndUiDoesNotBlockIt) {
  Canvas* cv = canvas();
  image("Cover", &cv->object(), {200, 150}, {400, 300});
  inject().press({300, 150}, 0);
  e->step();
  inject().press({100, 150}, 1);  // a second finger is not the mouse
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Right:down"}));
  EXPECT_TRUE(events().isPointerOverUi({300, 150}));
  inject().release(0);
  inject().release(1);
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Right:down", "Right:up"}));
}

// Pixel (200, 280) is world (0, 1.3), between the boxes and above them.
TEST_F(ColliderPointerTest, APressOnNothingSendsNothing) {
  inject().tap({200, 280});
  e->runFrames(2);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace ui_test
