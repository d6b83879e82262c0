#include "game/model/multilanguage_text.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui_label.h"
#include "game/model/multilanguage_manager.h"

namespace game {

void MultilanguageText::onStart() {
  if (auto* ui = getComponent<engine::UiLabel>()) {
    uiText = ui;
  } else if (auto* world = getComponent<engine::TextLabel>()) {
    worldText = world;
  } else {
    engine().log().error("MultilanguageText \"" + nameID + "\" on \"" + object().path() +
                         "\" has no UiLabel or TextLabel on its object to show the text on");
  }
  if (MultilanguageManager* manager = MultilanguageManager::instance.get()) {
    manager->addMultilanguageText(*this);
    return;
  }
  // The main model makes the manager on its first frame, which may come after this one in
  // the same scene: register as soon as it exists.
  startRoutine("waitForManager", [this]() -> engine::Routine {
    co_await engine::waitUntil([] { return static_cast<bool>(MultilanguageManager::instance); });
    MultilanguageManager::instance->addMultilanguageText(*this);
  });
}

void MultilanguageText::onDestroy() {
  if (MultilanguageManager* manager = MultilanguageManager::instance.get()) {
    manager->removeMultilanguageText(*this);
  }
}

void MultilanguageText::setNameID(std::string key) {
  nameID = std::move(key);
  // Before its first frame the text has no label yet; registering then shows the new key.
  if (!uiText && !worldText) return;
  if (MultilanguageManager* manager = MultilanguageManager::instance.get()) manager->render(*this);
}

void MultilanguageText::updateText(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  if (engine::UiLabel* ui = uiText.get()) {
    ui->setText(std::move(text));
  } else if (engine::TextLabel* world = worldText.get()) {
    world->setText(std::move(text));
  }
}

}  // namespace game

namespace game {

void MultilanguageText::registerType(engine::TypeRegistry& types) {
  using T = MultilanguageText;
  types.add<T>("MultilanguageText")
      .field("nameID", &T::nameID)
      .operation("updateText", &T::updateText);
}

}  // namespace game
