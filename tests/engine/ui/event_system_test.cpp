/*
 * Exercises the path from a screen point to UI handlers. The first tests ask `events()` directly
 * what lies under a point; the later ones inject touches or mouse input, step the engine and
 * compare the order of events in `journal` or the clicks counted by a button. Injected input is
 * seen at a step, so a step follows each phase whose effect is to be told apart.
 */
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"

#include "ui_fixture.h"

namespace ui_test {
namespace {

// The canvas with the higher order comes first; inside a canvas later siblings precede earlier
// ones and children precede their parent. The last three images would all cover the point, but
// each is left out for a different reason: not a raycast target, inactive object, disabled
// component.
TEST_F(UiTest, HitTestListsEveryTargetUnderThePointTopFirst) {
  Canvas* back = canvas("Back", 0);
  Canvas* front = canvas("Front", 5);
  UiImage* panel = image("Panel", &back->object(), {200, 150}, {200, 200});
  image("Child", &panel->object(), {200, 150}, {50, 50});
  image("Later", &back->object(), {200, 150}, {100, 100});
  image("Overlay", &front->object(), {200, 150}, {300, 300});
  image("Ghost", &back->object(), {200, 150}, {100, 100})->raycastTarget = false;
  image("Hidden", &back->object(), {200, 150}, {100, 100})->object().setActive(false);
  image("Off", &back->object(), {200, 150}, {100, 100})->setEnabled(false);

  EXPECT_EQ(names(events().hitTest({200, 150})),
            (std::vector<std::string>{"Overlay", "Later", "Child", "Panel"}));
  // Panel spans x from 100 to 300 and Overlay from 50 to 350, so both hold x = 110, while the
  // images of 50 and 100 pixels do not.
  EXPECT_EQ(names(events().hitTest({110, 150})), (std::vector<std::string>{"Overlay", "Panel"}));
  EXPECT_TRUE(events().isPointerOverUi({110, 150}));
  EXPECT_FALSE(events().isPointerOverUi({10, 5}));
}

// View covers x from 50 to 150 and Inner from 110 to 210. The point at 120 is in both; the one at
// 190 is inside Inner alone, where the mask cuts it off.
TEST_F(UiTest, AMaskHidesItsChildrenOutsideItsRectangleFromHitTests) {
  Canvas* cv = canvas();
  UiImage* view = image("View", &cv->object(), {100, 100}, {100, 100});
  view->object().addComponent<Mask>();
  image("Inner", &view->object(), {160, 100}, {100, 40});
  EXPECT_EQ(names(events().hitTest({120, 100})), (std::vector<std::string>{"Inner", "View"}));
  EXPECT_TRUE(events().hitTest({190, 100}).empty());
}

// The up event goes to the element that took the down, even with the pointer over another one.
// That is why the second sequence has A:up after B:enter, with no click on either. The closing
// exit comes from the touch ending, since a lifted finger is over nothing.
TEST_F(UiTest, AClickNeedsTheDownAndTheUpOnTheSameElement) {
  Canvas* cv = canvas();
  UiImage* a = image("A", &cv->object(), {100, 100}, {50, 50});
  UiImage* b = image("B", &cv->object(), {300, 100}, {50, 50});
  journalOn(&a->object());
  journalOn(&b->object());

  inject().tap({100, 100});
  e->runFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

  journal.clear();
  inject().press({100, 100});
  e->step();
  inject().move({300, 100});
  e->step();
  inject().release({300, 100});
  e->step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

// The icon is in front and takes the hit but has no handler, so the tap climbs to its parent.
TEST_F(UiTest, EventsBubbleToTheFirstParentWithAHandler) {
  Canvas* cv = canvas();
  UiImage* button = image("Button", &cv->object(), {100, 100}, {80, 40});
  image("Icon", &button->object(), {100, 100}, {20, 20});
  int clicks = 0;
  auto* b = button->object().addComponent<Button>();
  b->onClick.addListener(nullptr, [&] { ++clicks; });
  inject().tap({100, 100});
  e->runFrames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isPressed());
}

// A spans x from 75 to 125. Moving to 110 stays inside and adds no event, 200 leaves it, and
// coming back while still held enters it again.
TEST_F(UiTest, AHeldTouchSlidingOffGetsExitAndNoClick) {
  Canvas* cv = canvas();
  UiImage* a = image("A", &cv->object(), {100, 100}, {50, 50});
  journalOn(&a->object());
  inject().press({100, 100});
  e->step();
  inject().move({110, 100});
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:enter", "A:down"}));
  inject().move({200, 100});
  e->step();
  EXPECT_EQ(journal.back(), "A:exit");
  inject().move({100, 100});
  e->step();
  EXPECT_EQ(journal.back(), "A:enter");
}

// A press starts on the button, and whether it ends as a click depends on how far the pointer
// travels. The first half drags 60 pixels and the scroll view takes over; the second moves 4
// pixels and the click survives.
TEST_F(UiTest, ADragInAScrollViewIsNotAClickOnTheButtonInside) {
  Canvas* cv = canvas();
  UiImage* view = image("View", &cv->object(), {200, 150}, {200, 100});
  view->object().addComponent<Mask>();
  UiImage* content = image("Content", &view->object(), {200, 150}, {600, 100});
  UiImage* icon = image("Icon", &content->object(), {200, 150}, {60, 60});
  auto* scroll = view->object().addComponent<ScrollView>();
  scroll->content = content->rectTransform();
  scroll->vertical = false;
  // With inertia the content could go on moving after the release and the exact position check
  // below would not hold.
  scroll->inertia = false;
  const Vec2 start = content->rectTransform()->anchoredPosition();
  int clicks = 0;
  auto* button = icon->object().addComponent<Button>();
  button->onClick.addListener(nullptr, [&] { ++clicks; });

  inject().press({200, 150});
  e->step();
  EXPECT_TRUE(button->isPressed());
  // Six steps from 190 to 140. The constant y of 152 adds a small vertical offset that must not
  // reach the content, because vertical scrolling is off.
  for (int x = 190; x >= 140; x -= 10) {
    inject().move({static_cast<float>(x), 152});
    e->step();
  }
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_FALSE(button->isPressed());  // the drag took the press over
  inject().release({140, 152});
  e->step();
  EXPECT_EQ(clicks, 0);
  // The drag moves the content from where the threshold was passed (x = 190).
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().x, start.x - 50);
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, start.y);  // vertical off

  // A short wobble stays a click.
  scroll->stopMovement();
  // The icon travelled with the content, so the press has to aim at its present centre, not at the
  // old x = 200.
  const float x = icon->rectTransform()->worldRect().center().x;
  inject().press({x, 150});
  e->step();
  inject().move({x + 4, 150});
  e->step();
  inject().release({x + 4, 150});
  e->step();
  EXPECT_EQ(clicks, 1);
}

// A mouse hovers without a press, so moving it is enough for an enter. After the click no exit
// follows, unlike with a touch, because the cursor is still over the element.
TEST_F(UiTest, TheMouseIsAPointerOnTheDesktop) {
  input().setDesktop(true);
  Canvas* cv = canvas();
  UiImage* a = image("A", &cv->object(), {100, 100}, {50, 50});
  journalOn(&a->object());
  inject().injectMouseMove({100, 100});
  e->step();
  EXPECT_EQ(journal, (std::vector<std::string>{"A:enter"}));
  inject().injectMouseClick({100, 100});
  e->runFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click"}));
  inject().injectMouseMove({300, 100});
  e->step();
  EXPECT_EQ(journal.back(), "A:exit");
}

// The throwing handler and the journal sit on the same object, so one click event has to get past
// the exception to reach the second handler.
TEST_F(UiTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  class Thrower : public Component, public UiPointerClickHandler {
   public:
    void onPointerClick(const PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  Canvas* cv = canvas();
  UiImage* a = image("A", &cv->object(), {100, 100}, {50, 50});
  a->object().addComponent<Thrower>();
  journalOn(&a->object());
  inject().tap({100, 100});
  e->runFrames(2);
  EXPECT_TRUE(e.logged().contains(LogLevel::Error, "boom"));
  // Looks for the click alone; the rest of the sequence is not the point here.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "A:click"), journal.end());
}

}  // namespace
}  // namespace ui_test
