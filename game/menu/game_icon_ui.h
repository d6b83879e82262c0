#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_pointer_handler.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class Game;

/// A menu icon. Its object name is "<free>-<id>-<suffix>": a tap on an icon whose id
/// begins with "Mg" opens the scene id + suffix through the loading screen; any other id
/// runs a simple transition that selects the built-in game of that name.
class GameIconUI : public engine::Component,
                   public engine::UiPointerDownHandler,
                   public engine::UiPointerClickHandler,
                   public engine::UiPointerEnterHandler,
                   public engine::UiPointerUpHandler {
 public:
  /// A press answers at once: the icon squashes and springs back with the menu's pop.
  void onPointerDown(const engine::PointerEventData& eventData) override;
  void onPointerClick(const engine::PointerEventData& eventData) override;
  void onPointerEnter(const engine::PointerEventData&) override {}
  void onPointerUp(const engine::PointerEventData&) override {}

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  engine::Handle<Game> game;
};

}  // namespace game
