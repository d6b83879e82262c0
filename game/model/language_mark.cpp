/*
 * Compares the manager's language with the button's own each frame, but touches the image and mark
 * only when the answer changes, with shown_ as the memory.
 */
#include "game/model/language_mark.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "game/model/multilanguage_manager.h"

namespace game {

void LanguageMark::onEnable() {
  // -1 equals neither state, so the first show() after enabling repaints even if the choice is
  // unchanged.
  shown_ = -1;
  onUpdate();
}

void LanguageMark::onUpdate() {
  // Without a manager the button counts as not chosen.
  const MultilanguageManager* manager = MultilanguageManager::instance.get();
  show(manager && manager->language() == language);
}

void LanguageMark::show(bool chosen) {
  if (shown_ == (chosen ? 1 : 0)) return;
  shown_ = chosen ? 1 : 0;
  if (engine::UiImage* i = image.get()) i->setColor(chosen ? chosenColor : otherColor);
  if (engine::SceneObject* m = mark.get()) m->setActive(chosen);
}

void LanguageMark::registerType(engine::TypeRegistry& types) {
  using T = LanguageMark;
  types.add<T>("LanguageMark")
      .field("language", &T::language)
      .field("image", &T::image)
      .field("mark", &T::mark)
      .field("chosenColor", &T::chosenColor)
      .field("otherColor", &T::otherColor);
}

}  // namespace game
