/*
 * Runs a splash screen that hands over to the next scene. onStart caches the logo, the images and
 * the sibling ChangeScene as handles, hide uses the last after a delay, and fade applies one alpha
 * to the logo and the cached images.
 */
#include "game/app/load_screen.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui_image.h"
#include "game/app/change_scene.h"

namespace game {

namespace {

constexpr float kHideAfterSeconds = 0.5f;

}  // namespace

void LoadScreen::onStart() {
  image = getComponent<engine::UiImage>();
  changeScene = getComponent<ChangeScene>();
  if (engine::UiImage* logo = image.get()) logoColor = logo->color();
  imageChilds.clear();
  for (engine::UiImage* i : object().getComponentsInChildren<engine::UiImage>(false)) {
    imageChilds.emplace_back(i);
  }
  startRoutine("hide", hide());
}

engine::Routine LoadScreen::hide() {
  co_await engine::waitSeconds(kHideAfterSeconds);
  if (ChangeScene* changer = changeScene.get()) {
    changer->load();
  } else {
    engine().log().error("LoadScreen on \"" + object().path() +
                         "\" has no ChangeScene on its object; add one naming the next scene");
  }
  // Raised in both cases, so listeners hear of the hide even when no ChangeScene was found.
  onHide.invoke(engine());
}

void LoadScreen::fade(float alpha) {
  // The logo keeps the red, green and blue read in onStart; the other images keep whatever colour
  // they have now.
  logoColor.a = alpha;
  if (engine::UiImage* logo = image.get()) logo->setColor(logoColor);
  for (const auto& child : imageChilds) {
    if (engine::UiImage* i = child.get()) {
      childColor = i->color().withAlpha(alpha);
      i->setColor(childColor);
    }
  }
}

void LoadScreen::registerType(engine::TypeRegistry& types) {
  types.add<LoadScreen>("LoadScreen")
      .field("onHide", &LoadScreen::onHide)
      .operation("fade", &LoadScreen::fade);
}

}  // namespace game
