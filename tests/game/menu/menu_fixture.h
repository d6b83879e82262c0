#pragma once

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/menu/main_menu_ui.h"
#include "tests/game/app/scene_flow_fixture.h"

namespace kestro_test {

/// Scene data of a menu: a horizontal MainMenuUI with startPos 300 over "IconsGrid", which
/// holds icons of the given object names, the analytics component when asked, and a
/// loading screen that opens scenes without pauses.
inline std::string menuScene(const std::vector<std::string>& icons, bool withAnalytics) {
  std::string children;
  for (const std::string& name : icons) {
    if (!children.empty()) children += ",";
    children += R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
        {"type": "UiImage"}, {"type": "GameIconUI"}]})";
  }
  std::string scene = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "IconsGrid", "components": [{"type": "RectTransform", "sizeDelta": [800, 100]}],
       "children": [)" +
                      children + R"(]}]},
    {"name": "Menu", "components": [{"type": "AudioSource", "playOnAwake": false},
      {"type": "MainMenuUI", "startPos": 300, "menuIconsParent": "Canvas/IconsGrid"}]},
    {"name": "Game", "components": [{"type": "Game"}]},
    {"name": "GameLoadingScreen", "components": [{"type": "GameLoadingScreen",
      "startTime": 0.1, "pauseTime": 0.1, "endTime": 0.1, "backgroundColors": ["#FFFFFF"]}],
     "children": [{"name": "Overlay", "active": false, "children": [{"name": "Background",
       "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]}]})";
  if (withAnalytics)
    scene += R"(, {"name": "Analytics", "components": [{"type": "KestroAnalytics"}]})";
  return scene + "]}";
}

class MenuTest : public SceneFlowTest {
 protected:
  void startMenu(const std::vector<std::string>& icons, bool withAnalytics = false) {
    writeScene("Menu", menuScene(icons, withAnalytics));
    ASSERT_TRUE(e->loadSceneNow("Menu"));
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
