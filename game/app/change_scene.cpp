/*
 * Changes scene on a button click or a call to load(), either at once or from the full-cover
 * callback of a fade. On start the fade set in the scene becomes a template, and the component
 * works with a copy instantiated from it. load() begins that copy, which calls LoadScene() once it
 * is opaque. If the load is refused, the copy is told to uncover and is let go.
 */
#include "game/app/change_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "game/app/fade_transition.h"

namespace game {

namespace {

constexpr const char* kNoFadeError = "Add FadeTransition obj, or unselect hasFadeTransition";

}  // namespace

void ChangeScene::onStart() {
  button_ = getComponent<engine::Button>();
  if (!button_ && runOnClick) button_ = object().addComponent<engine::Button>();
  if (hasFadeTransition) {
    if (fade) {
      template_ = fade;
      // Emptied first, because fadeCopy() returns whatever fade holds and would otherwise hand
      // back the scene's original instead of a copy.
      fade = {};
      fadeCopy();
    } else {
      engine().log().error(kNoFadeError);
    }
  }
  // When a fade is wanted but none is set, the click is not wired; a direct call to load() still
  // changes scene, without a fade.
  if (runOnClick && button_ && (!hasFadeTransition || template_)) {
    button_->onClick.addListener(this, [this] { load(); });
  }
  if (sound.asset) {
    engine::AudioSource* source = object().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = sound;
    audio_ = source;
  }
}

FadeTransition* ChangeScene::fadeCopy() {
  if (fade) return fade.get();
  FadeTransition* original = template_.get();
  if (!original) return nullptr;
  engine::SceneObject* copy = engine().instantiate(original->object(), nullptr, true);
  copy->transform().setEulerAngles({0, 0, 0});
  FadeTransition* f = copy->getComponent<FadeTransition>();
  // sceneName is read when the callback runs, so load(name) called during the fade still changes
  // the destination.
  f->onFadeOut(FadeTransition::FadeOutCallback(this, [this] { LoadScene(); }));
  fade = f;
  return f;
}

void ChangeScene::load(std::string name) {
  sceneName = std::move(name);
  load();
}

void ChangeScene::load() {
  if (hasFadeTransition) {
    if (FadeTransition* f = fadeCopy()) {
      f->BeginFade();
    } else {
      engine().log().error(std::string(kNoFadeError) + " (ChangeScene on \"" + object().path() +
                           "\" loads \"" + sceneName + "\" without a fade)");
      LoadScene();
    }
  } else {
    LoadScene();
  }
  playSound();
}

void ChangeScene::LoadScene() {
  // Runs before the load is attempted, so listeners are called even when the load is then refused.
  beforeChange.invoke(engine());
  if (engine().sceneManager().loadScene(sceneName)) return;
  // Refused (the engine logged why): a fade covering the screen for it uncovers again, and
  // the next change gets a fresh copy.
  if (FadeTransition* f = fade.get()) {
    f->loadRefused();
    fade = {};
  }
}

void ChangeScene::playSound() {
  if (engine::AudioSource* a = audio_.get()) a->play();
}

void ChangeScene::registerType(engine::TypeRegistry& types) {
  using T = ChangeScene;
  // Casts pick the overload: "load" takes a scene name, while "loadCurrent" uses the sceneName
  // already set.
  types.add<T>("ChangeScene")
      .field("sceneName", &T::sceneName)
      .field("runOnClick", &T::runOnClick)
      .field("hasFadeTransition", &T::hasFadeTransition)
      .field("fade", &T::fade)
      .field("beforeChange", &T::beforeChange)
      .field("sound", &T::sound)
      .operation("load", static_cast<void (T::*)(std::string)>(&T::load))
      .operation("loadCurrent", static_cast<void (T::*)()>(&T::load));
}

}  // namespace game
