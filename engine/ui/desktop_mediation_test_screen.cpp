/*
 * Builds a full-screen overlay from ordinary scene objects and takes it down again. show() raises
 * the showing_ flag at once and leaves the building to the main thread, since it may be called
 * from another one. build() creates the canvas with its shade, texts and Close button and keeps a
 * handle to the root; close() destroys that root, lowers the flag and raises the dismissed event.
 */
#include "engine/ui/desktop_mediation_test_screen.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

namespace engine {

namespace {

RectTransform* place(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at) {
  auto* rt = o.addComponent<RectTransform>();
  rt->setAnchors(anchorMin, anchorMax);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(at);
  return rt;
}

UiLabel* label(Engine& engine, SceneObject& parent, const char* name, std::string text, float size,
               Vec2 at) {
  SceneObject* o = engine.createObject(name, &parent);
  place(*o, {0.5f, 0.5f}, {0.5f, 0.5f}, {1400, size * 1.6f}, at);
  auto* l = o->addComponent<UiLabel>();
  l->fontSize = size;
  l->setText(std::move(text));
  return l;
}

}  // namespace

void DesktopMediationTestScreen::show() {
  // The exchange tests and sets in one step, so two threads calling at once post a single build.
  if (showing_.exchange(true)) return;
  engine_.mainThread().post([this] { build(); });
}

void DesktopMediationTestScreen::build() {
  SceneObject* root = engine_.createObject(kOverlayName);
  root->markPersistent();
  auto* canvas = root->addComponent<Canvas>();
  // Above every canvas of every scene: canvases sort by layer first, so the overlay takes
  // the topmost layer, and the highest order within it.
  if (auto* layers = engine_.service<SortingLayers>(); layers && !layers->names().empty())
    canvas->sortingLayerName = layers->names().back();
  canvas->sortingOrder = std::numeric_limits<int>::max();
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 0.5f;

  // Created before the texts and the button: later siblings draw over earlier ones.
  SceneObject* shade = engine_.createObject("Shade", root);
  place(*shade, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  shade->addComponent<UiImage>()->setColor({0.08f, 0.1f, 0.16f, 0.94f});

  label(engine_, *root, "Title", "Mediation test screen", 72, {0, 250});
  label(engine_, *root, "Info",
        "This desktop build runs no ad networks, so there is nothing to test here.", 40, {0, 120});

  SceneObject* button = engine_.createObject("Close", root);
  place(*button, {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 140}, {0, -150});
  // The button's targetGraphic stays unset, so this image on the same object is the one tinted
  // during a press.
  button->addComponent<UiImage>()->setColor({0.2f, 0.6f, 1.0f, 1});
  auto* b = button->addComponent<Button>();
  b->onClick.addListener(root, [this] { close(); });
  // A hit on this child still reaches the button, since the event system searches for handlers
  // from the hit object upwards.
  label(engine_, *button, "Label", "Close", 56, {0, 0});

  overlay_ = root->handle();
}

void DesktopMediationTestScreen::close() {
  if (!showing_) return;
  if (SceneObject* o = overlay_.get()) o->destroy();
  overlay_ = {};
  // Lowered before the event is raised, so that a listener finds isShowing() false and can call
  // show() again.
  showing_ = false;
  raiseDismissed(engine_);
}

}  // namespace engine
