/*
 * Animates a menu icon on press and, on click, reads the target from the object's name. Both kinds
 * of target go through the scene's GameLoadingScreen: "Mg" ids hand it a name at once, while other
 * ids leave a handler that selects a game when the fade completes. Press and click are
 * independent, so an icon animates even if its click leads nowhere.
 */
#include "game/menu/game_icon_ui.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game.h"
#include "game/app/game_loading_screen.h"
#include "game/menu/main_menu_ui.h"
#include "game/menu/menu_order.h"

namespace game {

namespace {

constexpr float kPressedScale = 0.88f;
constexpr float kSquashSeconds = 0.1f;
constexpr float kSpringSeconds = 0.15f;

std::optional<int> builtInGameNamed(const engine::TypeRegistry& types, const std::string& name) {
  // An enum without registered names, or no exact match, gives nullopt; the click then still runs
  // the transition but selects no game.
  if (const auto* names = types.enumNames(typeid(Game::BuiltInGames))) {
    for (const auto& [n, v] : *names) {
      if (n == name) return v;
    }
  }
  return std::nullopt;
}

GameLoadingScreen* findLoadingScreen(engine::Engine& engine) {
  engine::SceneObject* holder = engine.findObject("GameLoadingScreen");
  return holder ? holder->getComponent<GameLoadingScreen>() : nullptr;
}

}  // namespace

void GameIconUI::onStart() {
  game = engine().findFirst<Game>();
}

void GameIconUI::onPointerDown(const engine::PointerEventData&) {
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  engine::Transform& t = transform();
  // 0.1 s down to 0.88 and 0.15 s back to full size make 0.25 s, as long as an icon's pop in
  // MainMenuUI.
  tweens.sequence()
      .append(tweens.scaleTo(t, {kPressedScale, kPressedScale, 1}, kSquashSeconds))
      .append(tweens.scaleTo(t, {1, 1, 1}, kSpringSeconds));
  if (MainMenuUI* menu = engine().findFirst<MainMenuUI>()) menu->playTapSound();
}

void GameIconUI::onPointerClick(const engine::PointerEventData&) {
  engine().log().info("Hee-Heeee " + object().name());
  const auto parts = splitKeepingEmpty(object().name(), '-');
  // "Icon-MgValmora-" splits into three parts, the last one empty, and passes; "Icon-MgValmora"
  // gives two and is ignored.
  if (parts.size() < 3) return;
  const std::string& id = parts[1];
  const std::string& suffix = parts[2];
  if (id.size() < 2) return;
  if (id.starts_with("Mg")) {
    engine::SceneObject* grid = engine().findObject("IconsGrid");
    auto* rect = grid ? grid->getComponent<engine::RectTransform>() : nullptr;
    // Saved before the transition is requested, and even when no loading screen is found; without
    // a grid the stored value is 0.
    engine().settings().setFloat("MenuYPos", rect ? rect->anchoredPosition().y : 0.0f);
    engine().log().info("MenuYPos " + std::to_string(engine().settings().getFloat("MenuYPos")));
    if (GameLoadingScreen* screen = findLoadingScreen(engine()))
      screen->doTransitionToMg(id + suffix);
    return;
  }
  GameLoadingScreen* screen = findLoadingScreen(engine());
  if (!screen) return;
  screen->doSimpleTransition();
  const std::optional<int> value = builtInGameNamed(engine().types(), id);
  // The number is captured by value because the split name is gone when the fade completes. The
  // game's handle is read only then, since the game may have been destroyed in between.
  screen->onCompleteFade = GameLoadingScreen::EventHandler(this, [this, value] {
    if (Game* g = game.get(); g && value) g->selectGame(*value);
  });
}

void GameIconUI::registerType(engine::TypeRegistry& types) {
  types.add<GameIconUI>("GameIconUI");
}

}  // namespace game
