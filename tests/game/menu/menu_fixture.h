#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/main_menu_ui.h"
#include "tests/game/app/scene_flow_fixture.h"

namespace kestro_test {

/// The icons of a menu scene: objects of the given names with an image and GameIconUI.
inline std::string menuIcons(const std::vector<std::string>& icons) {
  std::string children;
  for (const std::string& name : icons) {
    if (!children.empty()) children += ",";
    children += R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
        {"type": "UiImage"}, {"type": "GameIconUI"}]})";
  }
  return children;
}

/// The game and a loading screen that opens scenes without pauses.
inline constexpr char kMenuLoadingScreen[] = R"(
    {"name": "Game", "components": [{"type": "Game"}]},
    {"name": "GameLoadingScreen", "components": [{"type": "GameLoadingScreen",
      "startTime": 0.1, "pauseTime": 0.1, "endTime": 0.1, "backgroundColors": ["#FFFFFF"]}],
     "children": [{"name": "Overlay", "active": false, "children": [{"name": "Background",
       "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]}]})";

/// Scene data of a menu: a horizontal MainMenuUI with startPos 300 over "IconsGrid", which
/// holds icons of the given object names, the analytics component when asked, and a
/// loading screen that opens scenes without pauses.
inline std::string menuScene(const std::vector<std::string>& icons, bool withAnalytics) {
  const std::string children = menuIcons(icons);
  std::string scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "IconsGrid", "components": [{"type": "RectTransform", "sizeDelta": [800, 100]}],
       "children": [)" +
                      children + R"(]}]},
    {"name": "Menu", "components": [{"type": "AudioSource", "playOnAwake": false},
      {"type": "MainMenuUI", "startPos": 300, "menuIconsParent": "Canvas/IconsGrid"}]},)" +
                      kMenuLoadingScreen;
  if (withAnalytics)
    scene += R"(, {"name": "Analytics", "components": [{"type": "KestroAnalytics"}]})";
  return scene + "]}";
}

/// Scene data of a menu the child scrolls: the canvas (one UI unit a pixel) is the scroll
/// view of "IconsGrid", a row of 40-unit icons 10 apart centred on it, over a sky that takes
/// touches between the icons; the menu measures its entrance on the scroll view.
inline std::string scrollingMenuScene(const std::vector<std::string>& icons) {
  const int count = static_cast<int>(icons.size());
  const int width = count * 40 + (count > 0 ? count - 1 : 0) * 10;
  return R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "ScrollView", "content": "Canvas/IconsGrid", "vertical": false}], "children": [
      {"name": "Sky", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "UiImage"}]},
      {"name": "IconsGrid", "components": [{"type": "RectTransform", "sizeDelta": [)" +
         std::to_string(width) + R"(, 40]}, {"type": "GridLayout", "cellSize": [40, 40],
        "spacing": [10, 0], "constraint": "FixedRowCount", "constraintCount": 1}],
       "children": [)" +
         menuIcons(icons) + R"(]}]},
    {"name": "Menu", "components": [{"type": "AudioSource", "playOnAwake": false},
      {"type": "MainMenuUI", "startPos": 300, "menuIconsParent": "Canvas/IconsGrid",
       "scrollView": "Canvas"}]},)" +
         kMenuLoadingScreen + "]}";
}

class MenuTest : public SceneFlowTest {
 protected:
  void startMenu(const std::vector<std::string>& icons, bool withAnalytics = false) {
    writeScene("Menu", menuScene(icons, withAnalytics));
    ASSERT_TRUE(e->sceneManager().loadSceneNow("Menu"));
    e->step();
  }
  game::MainMenuUI& menu() { return *e->findByPath("Menu")->getComponent<game::MainMenuUI>(); }
  /// Runs an operation by name, as the scene's clip does.
  void call(engine::Component& c, const std::string& operation) {
    ASSERT_TRUE(e->types().callOperation(c, operation, {}));
  }
  float gridX() {
    return e->findObject("IconsGrid")->getComponent<engine::RectTransform>()->anchoredPosition().x;
  }
  /// Icon ids in sibling order.
  std::vector<std::string> iconOrder() {
    std::vector<std::string> out;
    for (const auto& c : e->findObject("IconsGrid")->children()) out.push_back(c->name());
    return out;
  }
};

}  // namespace kestro_test
