/*
 * Makes the UI usable by an engine: its type registry learns the UI components' scene fields, enum
 * names and callable operations, the pointer services are added, and layout and drawing are hooked
 * into the renderer. installUi is the entry point and registers the types first. From then on a
 * per-frame hook drives the pointer services, while the render service calls the layout and draw
 * callbacks, which share one list of root canvases. The hook also keeps trying to add the overlay
 * pass until a RenderService exists.
 */
#include "engine/ui/ui_install.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/label_text_fields.h"
#include "engine/render/render_service.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/collider_pointer_events.h"
#include "engine/ui/desktop_mediation_test_screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/paragraph_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_draw_pass.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

namespace engine {

/// Registers the room's types; a friend of the components whose scene fields are private
/// because accessors of the same name exist.
struct UiTypeRegistration {
  static void run(TypeRegistry& types);
};

void UiTypeRegistration::run(TypeRegistry& types) {
  // The fields point at the private members themselves, so no setter, and none of its syncing,
  // runs when a value is stored through them.
  types.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin_)
      .field("anchorMax", &RectTransform::anchorMax_)
      .field("pivot", &RectTransform::pivot_)
      .field("anchoredPosition", &RectTransform::anchored_)
      .field("sizeDelta", &RectTransform::sizeDelta_);
  types.addEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                  {"Expand", ScreenMatchMode::Expand},
                                  {"Shrink", ScreenMatchMode::Shrink}});
  types.add<Canvas>("Canvas")
      .field("sortingLayerName", &Canvas::sortingLayerName)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("screenMatchMode", &Canvas::screenMatchMode)
      .operation("setSortingLayerName", &Canvas::setSortingLayerName)
      .operation("setSortingOrder", &Canvas::setSortingOrder);
  // collect is pure virtual, so UiGraphic cannot be created by itself; the image and label below
  // name it as their base to take over these fields. tint_ is left out because it is run-time
  // state that controls set.
  types.add<UiGraphic>("UiGraphic")
      .field("color", &UiGraphic::color_)
      .field("raycastTarget", &UiGraphic::raycastTarget);
  types.add<UiImage>("UiImage").base<UiGraphic>(types).field("sprite", &UiImage::sprite);
  // TextAlignment (the labels' and paragraphs' alignment) is render's: installRender names it.
  auto uiLabel = types.add<UiLabel>("UiLabel");
  // One chain builds the whole registration: the UiGraphic base, then the fields
  // addLabelTextFields adds, then the label's own. setText belongs to LabelText, the label's
  // second base class.
  addLabelTextFields(uiLabel.base<UiGraphic>(types))
      .field("wrap", &UiLabel::wrap)
      .operation("setText", &LabelText::setText);
  // The text is not a field here: it goes in through setText, which also has to replace the labels
  // made for the old text.
  types.add<ParagraphText>("ParagraphText")
      .field("fontSize", &ParagraphText::fontSize)
      .field("paragraphSpacing", &ParagraphText::paragraphSpacing)
      .field("color", &ParagraphText::color)
      .field("alignment", &ParagraphText::alignment)
      .field("font", &ParagraphText::font)
      .operation("setText", &ParagraphText::setText);
  types.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("pressedColor", &Button::pressedColor)
      .field("targetGraphic", &Button::targetGraphic)
      .operation("click", &Button::click);
  types.addEnum<GridCorner>({{"UpperLeft", GridCorner::UpperLeft},
                             {"UpperRight", GridCorner::UpperRight},
                             {"LowerLeft", GridCorner::LowerLeft},
                             {"LowerRight", GridCorner::LowerRight}});
  types.addEnum<GridAxis>({{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  types.addEnum<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                                 {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                 {"FixedRowCount", GridConstraint::FixedRowCount}});
  types.add<GridLayout>("GridLayout")
      .field("padding", &GridLayout::padding)
      .field("cellSize", &GridLayout::cellSize)
      .field("spacing", &GridLayout::spacing)
      .field("startCorner", &GridLayout::startCorner)
      .field("startAxis", &GridLayout::startAxis)
      .field("constraint", &GridLayout::constraint)
      .field("constraintCount", &GridLayout::constraintCount)
      .field("resizeToFit", &GridLayout::resizeToFit)
      .operation("layout", &GridLayout::layout);
  types.addEnum<ScrollMovement>({{"Unrestricted", ScrollMovement::Unrestricted},
                                 {"Elastic", ScrollMovement::Elastic},
                                 {"Clamped", ScrollMovement::Clamped}});
  // Velocity and drag state are not registered, so these fields describe the set-up and not a
  // scroll in progress.
  types.add<ScrollView>("ScrollView")
      .field("content", &ScrollView::content)
      .field("viewport", &ScrollView::viewport)
      .field("horizontal", &ScrollView::horizontal)
      .field("vertical", &ScrollView::vertical)
      .field("movementType", &ScrollView::movementType)
      .field("elasticity", &ScrollView::elasticity)
      .field("inertia", &ScrollView::inertia)
      .field("decelerationRate", &ScrollView::decelerationRate)
      .operation("stopMovement", &ScrollView::stopMovement);
  types.add<Mask>("Mask").field("showMaskGraphic", &Mask::showMaskGraphic);
}

namespace {

/// Adds the overlay pass once a RenderService exists: the UI is laid out in every frame and
/// drawn in the recorded ones.
struct UiDrawHookup {
  // Keeps the pass from being added twice, as tryAdd is called again in every frame.
  bool added = false;
  std::vector<Canvas*> canvases;  // this frame's root canvases, from layout to drawing
  void tryAdd(Engine& engine) {
    if (added) return;
    if (RenderService* render = engine.service<RenderService>()) {
      // The drawing callback is passed before the layout callback, though layout runs first and
      // fills the list that drawing reads. Both capture this, so the hookup must live as long as
      // the pass; installUi hands it to the engine as a service.
      render->addOverlayPass(
          nullptr, [this, &engine](DrawList& list) { drawUi(engine, list, canvases); },
          [this, &engine] { layoutUi(engine, canvases); });
      added = true;
    }
  }
};

}  // namespace

void installUi(Engine& engine) {
  UiTypeRegistration::run(engine.types());
  engine.addService(std::make_unique<CanvasRegistry>());
  auto& events = engine.addService(std::make_unique<UiEventSystem>(engine));
  auto& colliders = engine.addService(std::make_unique<ColliderPointerEvents>(engine));
  auto& hookup = engine.addService(std::make_unique<UiDrawHookup>());
  hookup.tryAdd(engine);
  // The captured names are themselves references, so the hook reaches the engine and its services,
  // not locals that are gone once installUi returns. Calling tryAdd here picks up a render service
  // installed after the UI.
  engine.addFrameHook(FramePhase::PointerEvents, [&engine, &events, &colliders, &hookup] {
    hookup.tryAdd(engine);
    events.processFrame();
    colliders.processFrame();
  });
  // The desktop's mediation test screen is an overlay of UI elements.
  if (!engine.service<MediationTestScreen>()) {
    // Added under the base type, which is what the check above looks up, so a screen that is
    // already there is kept.
    engine.addService<MediationTestScreen>(std::make_unique<DesktopMediationTestScreen>(engine));
  }
}

}  // namespace engine
