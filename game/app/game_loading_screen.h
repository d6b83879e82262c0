#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math/color.h"
#include "engine/core/routine.h"
#include "game/app/owned_callback.h"

namespace engine {
class SkeletonGraphic;
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace game {

/// The one loading screen between the menu and the minigames: a persistent overlay with a
/// gradient background, a fade panel, a bouncing progress bar and a dancing character. It
/// runs one transition at a time (into a minigame, back to the menu, or a simple one that
/// calls onCompleteFade at its midpoint) and ignores requests while one runs. Its scene
/// object is named "GameLoadingScreen"; the first child of its first child shows the
/// background.
class GameLoadingScreen : public engine::Component {
 public:
  /// Names of its transitions; a new request is ignored while one of them runs.
  static constexpr char kGlobalTransition[] = "GlobalTransition";
  static constexpr char kLoadingToMain[] = "LoadingToMain";
  static constexpr char kSimpleTransition[] = "simpleTransition";

  using EventHandler = OwnedCallback;

  engine::Handle<engine::SceneObject> LoadingScreen;
  engine::Handle<engine::SceneObject> progressBar;
  engine::Handle<engine::SkeletonGraphic> DancingElf;
  engine::Handle<engine::UiImage> Fade;
  engine::Color On = engine::Color::black();
  engine::Color Off = engine::Color::clear();
  float pauseTime = 1.0f;
  float endTime = 0.5f;
  float startTime = 0.5f;
  /// Called at the midpoint of a simple transition; it dies with the object it was set for.
  EventHandler onCompleteFade;
  std::vector<engine::Color> backgroundColors;
  float barProgressBounceTime = 0.25f;

  /// The surviving loading screen, or none.
  static GameLoadingScreen* instance();

  void doTransitionToMg(std::string scene);
  void doTransitionToMain();
  void doSimpleTransition();
  engine::Routine GlobalTransition(std::string scene);
  engine::Routine LoadingToMain();
  engine::Routine simpleTransition();
  void RandomDance();
  void BarProgressAnim(bool on);
  void setOnCompleteFade(EventHandler eventHandler) { onCompleteFade = std::move(eventHandler); }

  bool onTransition() const { return onTransition_; }

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // Opening: overlay shown, fade to On, bar in, a dance; then wait startTime. Closing: bar
  // out, fade to Off; after endTime the overlay hides and requests are taken again.
  void beginOpening();
  void beginClosing();
  void finishClosing();
  void buildBackground();
  /// Ends a transition that could not finish: the overlay hides, requests are taken again.
  void abandonTransition(const std::string& why);

  engine::Handle<engine::UiImage> backgroundImage;
  bool onTransition_ = false;
};

}  // namespace game
