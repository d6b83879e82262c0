/*
 * Shared ground for UI tests: an engine with an offscreen screen of fixed size, and short helpers
 * that build canvases, images and event recorders. Tests derive from UiTest, create objects,
 * inject input and step the engine. Pointer events from the recorders land in one journal owned by
 * the fixture, so a test can check their order across several objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/core/type_registry.h"
#include "engine/platform/input.h"
#include "engine/platform/input_injector.h"
#include "engine/platform/input_install.h"
#include "engine/render/render_install.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_install.h"
#include "engine/ui/ui_pointer_handler.h"
#include "tests/support/test_engine.h"

namespace ui_test {

using namespace engine;

/// Writes every pointer event it gets to a shared journal as "name:event".
class PointerJournal : public Component, public UiPointerHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  void onPointerDown(const PointerEventData&) override { note("down"); }
  void onPointerUp(const PointerEventData&) override { note("up"); }
  void onPointerClick(const PointerEventData&) override { note("click"); }
  void onPointerEnter(const PointerEventData&) override { note("enter"); }
  void onPointerExit(const PointerEventData&) override { note("exit"); }

 private:
  void note(const char* what) {
    // Without a journal the event is dropped, so the component can exist before journalOn has
    // connected it.
    if (journal) journal->push_back(object().name() + ":" + what);
  }
};

/// An engine with render (offscreen, 400 x 300), input and UI installed, and helpers
/// to build canvases and images in code.
class UiTest : public ::testing::Test {
 public:
  // Public because free functions outside the fixture, such as a pixel reader, need the screen
  // size too.
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

 protected:
  UiTest() {
    installRender(*e, {.width = kWidth, .height = kHeight});
    installInput(*e);
    installUi(*e);
    // The journal component belongs to the tests, so the engine's own installers do not register
    // it.
    e->types().add<PointerJournal>("PointerJournal");
  }

  Input& input() { return *e->service<Input>(); }
  InputInjector& inject() { return *e->service<InputInjector>(); }
  UiEventSystem& events() { return *e->service<UiEventSystem>(); }

  Canvas* canvas(const char* name = "Canvas", int order = 0) {
    // Created without a parent, so the canvas is a root one until a test nests it.
    SceneObject* o = e->createObject(name);
    Canvas* c = o->addComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }

  /// A solid image centred at `center` (screen pixels from the bottom-left) of `size`.
  UiImage* image(const char* name, SceneObject* parent, Vec2 center, Vec2 size) {
    SceneObject* o = e->createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    // With both anchors on the same corner the anchored area has no extent, so the size delta is
    // the full size in pixels.
    rt->setAnchors({0, 0}, {0, 0});
    rt->setSizeDelta(size);
    // Sets the world position after parenting, so the centre means screen pixels even for a nested
    // image. A child given the same centre as its parent lies right over it.
    o->transform().setPosition({center.x, center.y, 0});
    return o->addComponent<UiImage>();
  }

  PointerJournal* journalOn(SceneObject* o) {
    auto* j = o->addComponent<PointerJournal>();
    // Every recorder made here writes to the same vector, which is what keeps events of different
    // objects in the order they happened.
    j->journal = &journal;
    return j;
  }

  std::vector<std::string> names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> out;
    for (SceneObject* o : objects) out.push_back(o->name());
    return out;
  }

  kestro_test::TestEngine e;
  std::vector<std::string> journal;
};

}  // namespace ui_test
