/*
 * Covers the screen during a change, using one persistent object that runs a single coroutine at a
 * time. Each accepted request sets onTransition_ and starts a routine that opens the overlay,
 * waits, does its midpoint work, closes and clears the flag. The routines differ at the midpoint:
 * load a named scene, load the menu asynchronously, or call onCompleteFade. onUpdate() closes the
 * overlay itself if the flag is set while no routine runs.
 */
#include "game/app/game_loading_screen.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween_engine.h"
#include "engine/tween/tween_install.h"
#include "engine/ui/ui_image.h"
#include "game/app/scene_indices.h"

namespace game {

namespace {

// The menu load is checked at this interval, so its end may be noticed up to about half a second
// late.
constexpr float kMenuPollSeconds = 0.5f;
// Dance animations are named "Dance-" plus a number counted from 1, and the skeleton must provide
// them.
constexpr int kDances = 5;

// Returns a reference so that onCreate() can fill the slot as well as read it.
engine::Handle<GameLoadingScreen>& survivor() {
  // The singleton's slot; a checked handle, so it reads empty once that screen is gone.
  static engine::Handle<GameLoadingScreen> screen;
  return screen;
}

}  // namespace

GameLoadingScreen* GameLoadingScreen::instance() {
  return survivor().get();
}

void GameLoadingScreen::onCreate() {
  onTransition_ = false;
  // The transition routines run on this component and must carry on after the scene they started
  // in is gone.
  object().markPersistent();
  buildBackground();
  // The first screen created takes the slot; a later one, such as when its scene is loaded again,
  // destroys itself.
  if (!survivor()) {
    survivor() = engine::Handle<GameLoadingScreen>(this);
  } else if (survivor().get() != this) {
    engine().destroy(object());
  }
  if (engine::UiImage* fade = Fade.get()) fade->setColor(Off);
}

void GameLoadingScreen::buildBackground() {
  // Each step of the walk down to the image tolerates a missing child, so an incomplete hierarchy
  // ends in the logged error below.
  engine::SceneObject* first = object().childCount() > 0 ? object().child(0) : nullptr;
  engine::SceneObject* holder = first && first->childCount() > 0 ? first->child(0) : nullptr;
  engine::UiImage* image = holder ? holder->getComponent<engine::UiImage>() : nullptr;
  if (!image || backgroundColors.empty()) {
    engine().log().error("GameLoadingScreen on \"" + object().path() +
                         "\": the background needs a UiImage on the first child of the first "
                         "child and at least one backgroundColors entry");
    return;
  }
  // One pixel wide and one pixel high per colour, so three colours give a 1x3 texture. Bilinear
  // filtering blends them into a gradient when stretched, and clamping stops the two end colours
  // from bleeding into each other.
  auto texture = engine::Texture::fromPixels(
      1, static_cast<int>(backgroundColors.size()), backgroundColors,
      {.filter = engine::FilterMode::Bilinear, .wrap = engine::WrapMode::Clamp});
  image->setSprite(engine::Sprite::create(texture, {}, {0.5f, 0.5f}, 100));
  backgroundImage = image;
}

void GameLoadingScreen::doTransitionToMg(std::string scene) {
  if (onTransition_) return;
  // Set before the routine starts, so a request made from inside it is already ignored.
  onTransition_ = true;
  startRoutine(kGlobalTransition, GlobalTransition(std::move(scene)));
}

void GameLoadingScreen::doTransitionToMain() {
  if (onTransition_) return;
  onTransition_ = true;
  startRoutine(kLoadingToMain, LoadingToMain());
}

void GameLoadingScreen::doSimpleTransition() {
  if (onTransition_) return;
  onTransition_ = true;
  startRoutine(kSimpleTransition, simpleTransition());
}

void GameLoadingScreen::beginOpening() {
  if (engine::SceneObject* overlay = LoadingScreen.get()) overlay->setActive(true);
  if (engine::UiImage* fade = Fade.get()) {
    // Lasts startTime, which is also what each routine waits next, so the panel is due to reach On
    // as the midpoint work begins.
    engine::ensureTweens(engine()).tweenColor(*fade, On, startTime);
  }
  BarProgressAnim(true);
  RandomDance();
}

void GameLoadingScreen::beginClosing() {
  BarProgressAnim(false);
  if (engine::UiImage* fade = Fade.get()) {
    engine::ensureTweens(engine()).tweenColor(*fade, Off, endTime);
  }
}

void GameLoadingScreen::finishClosing() {
  if (engine::SceneObject* overlay = LoadingScreen.get()) overlay->setActive(false);
  // Cleared only once the overlay is hidden; from here a new request is accepted.
  onTransition_ = false;
}

// With the default times the load is requested at 0.5 s, closing begins at about 1.5 s and the
// overlay hides at about 2 s, plus whatever time the load itself takes.
engine::Routine GameLoadingScreen::GlobalTransition(std::string scene) {
  beginOpening();
  co_await engine::waitSeconds(startTime);
  // A refused load does not end the routine: the closing steps must still run to uncover the
  // screen and clear the flag.
  if (!engine().sceneManager().loadScene(scene)) {
    engine().log().error("GameLoadingScreen: the minigame \"" + scene +
                         "\" is not in the build; closing over the current scene");
  }
  co_await engine::waitSeconds(pauseTime);
  beginClosing();
  co_await engine::waitSeconds(endTime);
  finishClosing();
}

engine::Routine GameLoadingScreen::LoadingToMain() {
  beginOpening();
  co_await engine::waitSeconds(startTime);
  auto load = engine().sceneManager().loadSceneAsync(kMainMenuBuildIndex);
  for (;;) {
    if (load->isDone()) {
      // The pause starts only when the finished load is noticed: a load done after 0.6 s is seen
      // at about 1 s, and with the default pauseTime closing begins at about 2 s.
      co_await engine::waitSeconds(pauseTime);
      break;
    }
    co_await engine::waitSeconds(kMenuPollSeconds);
  }
  if (!load->succeeded()) {
    engine().log().error(
        "GameLoadingScreen: the main menu (build index 1) could not be loaded; "
        "closing over the current scene");
  }
  beginClosing();
  co_await engine::waitSeconds(endTime);
  finishClosing();
}

engine::Routine GameLoadingScreen::simpleTransition() {
  beginOpening();
  co_await engine::waitSeconds(startTime);
  // Called after the opening wait, while the panel covers the view, so the callback can rearrange
  // the scene behind it.
  onCompleteFade();
  co_await engine::waitSeconds(pauseTime);
  beginClosing();
  co_await engine::waitSeconds(endTime);
  finishClosing();
}

void GameLoadingScreen::onUpdate() {
  // A transition whose sequence ended early (an error inside it, a stop) still closes, or
  // every later request would be ignored for good.
  if (onTransition_ && runningRoutines(kGlobalTransition) == 0 &&
      runningRoutines(kLoadingToMain) == 0 && runningRoutines(kSimpleTransition) == 0) {
    abandonTransition("its sequence ended before the closing");
  }
}

void GameLoadingScreen::abandonTransition(const std::string& why) {
  if (engine::SceneObject* overlay = LoadingScreen.get()) overlay->setActive(false);
  if (engine::UiImage* fade = Fade.get()) {
    // Stopped before the colour is set, since a tween still running would overwrite Off on its
    // next step.
    engine::ensureTweens(engine()).kill(*fade);
    fade->setColor(Off);
  }
  onTransition_ = false;
  engine().log().error("GameLoadingScreen: a transition was closed early because " + why);
}

void GameLoadingScreen::RandomDance() {
  engine::SkeletonGraphic* elf = DancingElf.get();
  if (!elf) return;
  const int n = engine().random().range(1, kDances + 1);
  // Loops on track 0, so the dance lasts however long the loading takes.
  elf->state().setAnimation(0, "Dance-" + std::to_string(n), true);
}

void GameLoadingScreen::BarProgressAnim(bool on) {
  engine::SceneObject* bar = progressBar.get();
  if (!bar) return;
  engine::TweenEngine& tweens = engine::ensureTweens(engine());
  if (on) {
    // Reset first so the bar grows from nothing even if an earlier shrink did not finish.
    bar->transform().setLocalScale({0, 0, 0});
    tweens.scaleTo(bar->transform(), {1, 1, 1}, barProgressBounceTime);
  } else {
    tweens.scaleTo(bar->transform(), {0, 0, 0}, barProgressBounceTime);
  }
}

void GameLoadingScreen::registerType(engine::TypeRegistry& types) {
  using T = GameLoadingScreen;
  types.add<T>("GameLoadingScreen")
      .field("LoadingScreen", &T::LoadingScreen)
      .field("progressBar", &T::progressBar)
      .field("DancingElf", &T::DancingElf)
      .field("Fade", &T::Fade)
      .field("On", &T::On)
      .field("Off", &T::Off)
      .field("pauseTime", &T::pauseTime)
      .field("endTime", &T::endTime)
      .field("startTime", &T::startTime)
      .field("backgroundColors", &T::backgroundColors)
      .field("barProgressBounceTime", &T::barProgressBounceTime)
      .operation("doTransitionToMg", &T::doTransitionToMg)
      .operation("doTransitionToMain", &T::doTransitionToMain)
      .operation("doSimpleTransition", &T::doSimpleTransition)
      .operation("RandomDance", &T::RandomDance)
      .operation("BarProgressAnim", &T::BarProgressAnim);
}

}  // namespace game
