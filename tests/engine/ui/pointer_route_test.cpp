/*
 * Checks who receives a pointer press, a UI element or a 2D collider behind it, and in what order
 * things happen within a frame. The tests inject presses, moves and releases, step the engine so
 * that they take effect, and then read isOverUi and isHandled for the finger. The UI handlers, the
 * collider and a component's update all write to one shared journal, so a single comparison shows
 * both who was told and in which order.
 */
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_install.h"
#include "engine/render/camera.h"
#include "engine/ui/collider_pointer_handler.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

/// Notes a collider's down and up in the shared journal.
class ColliderJournal : public Component, public ColliderPointerHandler {
 public:
  // Has to be set before the first press, as note() writes through it without a check.
  std::vector<std::string>* journal = nullptr;
  void onColliderPointerDown() override { note("down"); }
  void onColliderPointerUp() override { note("up"); }

 private:
  // The object's name comes first, as in the UI's own entries: "Box:collider down" beside
  // "Front:down".
  void note(const char* what) { journal->push_back(object().name() + ":collider " + what); }
};

/// Notes, in its per-frame step, what the readers before it marked on finger 1.
class LaterReader : public Component {
 public:
  std::vector<std::string>* journal = nullptr;

 protected:
  // Writes only in a frame where finger 1 is already marked by the time the updates run, so its
  // entry proves that the mark came earlier in that same frame.
  void onUpdate() override {
    const Input* input = engine().service<Input>();
    if (input->isHandled(1)) journal->push_back("update: finger 1 handled");
  }
};

/// The UI fixture with physics and a main camera of 100 pixels a world unit, the screen's
/// centre (200, 150) at the world's origin; a box collider "Box" of one unit sits there.
class PointerRoute : public UiTest {
 protected:
  PointerRoute() {
    installPhysics(*e);
    SceneObject* cam = e->createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    // The size is half the visible height: 1.5 up and 1.5 down make 3 units over 300 pixels, hence
    // 100 pixels a unit.
    cam->addComponent<Camera>()->orthographicSize = 1.5f;
    box = e->createObject("Box");
    // One unit square at the origin covers the pixels from 150 to 250 across and from 100 to 200
    // up, so a press at (200, 150) hits it and those at (50, 50) and (20, 20) miss it.
    box->addComponent<BoxCollider2D>();
    box->addComponent<ColliderJournal>()->journal = &journal;
  }
  /// A UI element over the box's pixels, with pointer handlers when asked.
  SceneObject* elementOverBox(const char* name, bool handlers) {
    UiImage* img = image(name, &canvas()->object(), {200, 150}, {60, 60});
    if (handlers) journalOn(&img->object());
    return &img->object();
  }

  SceneObject* box = nullptr;
};

// A plain image counts as UI under the finger yet lets the press through to the collider; only an
// element with handlers keeps it.
enum class InFront { Nothing, PlainImage, ElementWithHandlers };

struct MarkCase {
  const char* name;
  InFront inFront;
  // The two marks are separate: overUi tells where the finger is, handled whether something in the
  // UI took its press.
  bool overUi;
  bool handled;
  std::vector<std::string> journal;  // what the press and its release deliver
};

class WhatTheUiMarks : public PointerRoute, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(WhatTheUiMarks, ForThePressAndWhoGetsItAfter) {
  const MarkCase& c = GetParam();
  if (c.inFront != InFront::Nothing) {
    elementOverBox("Front", c.inFront == InFront::ElementWithHandlers);
  }
  e->step();
  inject().press({200, 150}, 0);
  e->step();
  EXPECT_EQ(input().isOverUi(0), c.overUi);
  EXPECT_EQ(input().isHandled(0), c.handled);
  inject().release(0);
  e->step();
  EXPECT_EQ(input().isHandled(0), c.handled) << "the release frame is the press's too";
  // Nothing is injected for this frame, so both marks have to fall away by themselves.
  e->step();
  EXPECT_FALSE(input().isOverUi(0));
  EXPECT_FALSE(input().isHandled(0)) << "marks last one frame";
  // The whole journal is compared, so a collider entry in the case with handlers fails the test
  // just as a missing entry does.
  EXPECT_EQ(journal, c.journal);
}

// With handlers in front the collider gets nothing at all. No move is injected in these cases, so
// the final "Front:exit" comes from the finger being lifted.
INSTANTIATE_TEST_SUITE_P(PlainImagesStopNothingHandlersTakeThePress, WhatTheUiMarks,
                         ::testing::Values(MarkCase{"NothingInFront",
                                                    InFront::Nothing,
                                                    false,
                                                    false,
                                                    {"Box:collider down", "Box:collider up"}},
                                           MarkCase{"APlainImage",
                                                    InFront::PlainImage,
                                                    true,
                                                    false,
                                                    {"Box:collider down", "Box:collider up"}},
                                           MarkCase{"AnElementWithHandlers",
                                                    InFront::ElementWithHandlers,
                                                    true,
                                                    true,
                                                    {"Front:enter", "Front:down", "Front:up",
                                                     "Front:click", "Front:exit"}}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) {
                           // GoogleTest appends this to the test's name, where spaces are not
                           // allowed, hence the run-together names.
                           return std::string(info.param.name);
                         });

// isOverUi follows the finger's present position, while isHandled belongs to the press and lasts
// from its first frame through the frame of its release.
TEST_F(PointerRoute, APressAUiHandlerTookStaysHandledUntilItsReleaseWhereverTheFingerGoes) {
  elementOverBox("Front", true);
  e->step();
  inject().press({200, 150}, 0);
  e->step();
  inject().move({20, 20}, 0);
  e->step();
  EXPECT_FALSE(input().isOverUi(0)) << "the finger is off the element";
  EXPECT_TRUE(input().isHandled(0)) << "but its press is still the element's";
  inject().release(0);
  e->step();
  EXPECT_TRUE(input().isHandled(0));
  // The same finger number is used again, so a mark left over from the earlier press would show
  // here.
  inject().press({20, 20}, 0);
  e->step();
  EXPECT_FALSE(input().isHandled(0)) << "a new press off the UI is nobody's";
}

TEST_F(PointerRoute, TheUiReadsEveryFingerFirstThenTheCollidersThenThePerFrameStepsInOneFrame) {
  SceneObject* button = &image("Button", &canvas()->object(), {50, 50}, {60, 60})->object();
  journalOn(button);
  e->createObject("Reader")->addComponent<LaterReader>()->journal = &journal;
  e->step();
  // Drops whatever was noted before the presses, so the comparison covers exactly one frame.
  journal.clear();
  // Finger 0 goes to the box on purpose: if the engine dealt with one finger completely before the
  // next, "Box:collider down" would come before the button's entries.
  inject().press({200, 150}, 0);  // the box, first in the platform's list
  inject().press({50, 50}, 1);    // the button
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Button:enter", "Button:down", "Box:collider down",
                                               "update: finger 1 handled"}))
      << "all in the frame of the presses, the UI first";
}

}  // namespace
}  // namespace ui_test
