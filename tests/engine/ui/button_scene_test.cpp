/*
 * Loads canvases from JSON and drives their buttons with injected touches. One test follows a tap
 * from the button through the binding in the scene data to an operation on another object; the
 * other watches the image tint while a press is held. Objects are looked up by path after loading,
 * and input takes effect when the engine steps.
 */
#include "ui_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"

namespace ui_test {
namespace {

/// Records the string it was called with.
class Keypad : public Component {
 public:
  std::vector<std::string> pressed;
  void press(std::string key) { pressed.push_back(std::move(key)); }
};

// The button's target is an object listed after the canvas, so the binding has to reach something
// that comes later in the data.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "sortingLayerName": "UI"}],
   "children": [
     {"name": "Key7", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [100, 100], "sizeDelta": [80, 60]},
       {"type": "UiImage", "color": "#FF0000"},
       {"type": "Button", "onClick": [
         {"target": "Keypad", "operation": "press", "argument": "7"}]}]}]},
  {"name": "Keypad", "components": [{"type": "Keypad"}]}
]})";

TEST_F(UiTest, AButtonBoundInSceneDataCallsItsOperationWithTheArgument) {
  // Registration comes before loading, since the scene refers to the type and the operation by
  // these strings.
  e->types().add<Keypad>("Keypad").operation("press", &Keypad::press);
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(kScene), "Keys"));
  auto* keypad = e->findByPath("Keypad")->getComponent<Keypad>();
  auto* button = e->findByPath("Canvas/Key7")->getComponent<Button>();
  std::vector<std::string> order;
  // A listener added in code must run beside the binding from the data, not replace it.
  button->onClick.addListener(button, [&] { order.push_back("listener"); });

  inject().tap({100, 100});
  e->runFrames(2);
  EXPECT_EQ(keypad->pressed, (std::vector<std::string>{"7"}));
  EXPECT_EQ(order, (std::vector<std::string>{"listener"}));

  // The same tap again: the list keeps the one entry from the first tap.
  button->interactable = false;
  inject().tap({100, 100});
  e->runFrames(2);
  EXPECT_EQ(keypad->pressed.size(), 1u);
}

// The tint is kept apart from the image's own colour, which stays white throughout, so releasing
// can restore the look without a saved copy.
TEST_F(UiTest, APressedButtonTintsItsImageUntilReleased) {
  ASSERT_TRUE(e->sceneManager().loadSceneFromJson(Json::parse(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
         "anchoredPosition": [50, 50], "sizeDelta": [40, 40]},
        {"type": "UiImage"}, {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1]}]}]}]})"),
                                                  "Tint"));
  auto* img = e->findByPath("Canvas/B")->getComponent<UiImage>();
  inject().press({50, 50});
  e->step();
  EXPECT_EQ(img->tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(img->color(), Color::white());
  inject().release();
  e->step();
  EXPECT_EQ(img->tint(), Color::white());
}

}  // namespace
}  // namespace ui_test
