#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/input_injector.h"
#include "game/games/chat/game_controller_valmora.h"
#include "tests/support/game_test_engine.h"

namespace kestro_test {

/// The chat scene "MgValmora" as the game ships it (real assets, real scene file, every
/// room headless on the simulated clock), optionally edited before it loads. Taps go
/// through the scene's own buttons and colliders.
class ChatGame {
 public:
  using Edit = std::function<void(engine::Json& scene)>;
  explicit ChatGame(const Edit& edit = {});
  ~ChatGame();

  engine::Engine& operator*() { return *e_; }
  engine::Engine* operator->() { return e_.operator->(); }
  engine::CaptureSink& logged() { return e_.logged(); }
  game::GameControllerValmora& game();
  /// An object of the scene by path ("Canvas/ArrowRight"); fails the test when absent.
  engine::SceneObject& at(const std::string& path);

  /// Taps the object at path and runs the two frames after which its click has landed.
  void click(const std::string& path);
  /// Taps an emoji button by emoji index; its page must be the one shown.
  void sendEmoji(int index);
  /// Flips pages with the next arrow until the one holding the emoji is shown.
  void showPageOf(int index);
  static std::string emojiButton(int index);
  static constexpr int kEmojisPerPage = 4;
  /// Presses and releases at a world point.
  void tapWorld(engine::Vec2 world);
  /// Runs frames until game time reaches seconds.
  void runUntil(double seconds);
  double now() { return e_->time().time(); }

  /// A bubble that entered WrapperMessages, and when.
  struct Arrival {
    std::string name;
    double seconds;
  };
  /// Runs frames until game time reaches seconds, noting every bubble that arrives and
  /// the largest number of messages seen at the end of a frame.
  std::vector<Arrival> watchUntil(double seconds, int* mostMessages = nullptr);

  /// The children of WrapperMessages, oldest first.
  std::vector<engine::SceneObject*> messages();
  int heartCount();
  /// The clip the effects source plays now ("" when none plays).
  std::string effectsSound();
  /// Seconds the effects source has played its clip.
  double effectsSoundTime();

 private:
  GameTestEngine e_;
};

/// The shipped scene file as JSON.
engine::Json chatSceneJson();
/// The pool definition of the given tag in a scene's MessagePool.
engine::Json& poolOf(engine::Json& scene, const std::string& tag);

}  // namespace kestro_test
