#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/platform/touch.h"
#include "game/input/dispatch/touch_channels.h"

namespace engine {
class Engine;
}

namespace game {

/// Where the desktop mouse stands in for a finger.
inline constexpr int kEditorMouseFingerId = 10;

/// The route every touch of a frame takes through the game, one per engine (an engine
/// service): the platform's touches are read and turned into world points once a frame,
/// for whichever dispatcher asks first and then for every other. The UI has the first say
/// on each finger: the engine's UI event system reads the frame before the game's
/// dispatchers run and marks each finger it had, at that finger's own point; the world
/// listeners come after it, skip what it marked and share the list of the fingers that
/// touchable objects hold, which the route owns for the whole run.
class TouchRoute {
 public:
  /// One dispatcher's share of the route: the channels it calls, where its desktop mouse
  /// was last seen moving, the fingers it takes (all when empty) and a step run after the
  /// channels for each touch it is handed (none when empty).
  struct Dispatcher {
    TouchChannels& channels;
    engine::Vec3& lastTouchPosition;
    std::function<bool(int fingerId)> accept;
    std::function<void(int fingerId, engine::Vec2 position, engine::TouchPhase phase)> afterTouch;
  };

  /// The engine's route, made on first use.
  static TouchRoute& of(engine::Engine& engine);

  /// Hands the dispatcher this frame's touches in the platform's order, each completely
  /// before the next, then, on the desktop, the left mouse button as finger 10. A scene
  /// without input or a main camera hands nothing.
  void dispatch(engine::Engine& engine, const Dispatcher& dispatcher);

  /// True when the UI had the finger this frame, as the UI event system marked it: a UI
  /// element that takes pointer hits lay under the finger's own point, or a UI handler
  /// holds its press (the mouse's marks for a finger the platform does not report, as the
  /// desktop mouse's finger 10; no UI event system, no marks).
  bool underUi(engine::Engine& engine, int fingerId) const;
  /// True when a UI handler took the finger's press this frame, from the press to its
  /// release: the finger is the UI's alone.
  bool takenByUi(engine::Engine& engine, int fingerId) const;

  /// The fingers held by touchable objects, shared by every listener of the engine.
  std::vector<int>& heldFingers() { return heldFingers_; }

 private:
  struct RoutedTouch {
    int fingerId = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 world{};
  };
  struct Mouse {
    bool desktop = false;
    bool down = false;
    bool held = false;
    bool up = false;
    engine::Vec2 screenPixels{};
    engine::Vec3 world{};
  };
  static constexpr std::uint64_t kNoFrame = std::numeric_limits<std::uint64_t>::max();

  /// Reads the platform once for the current frame.
  void readFrame(engine::Engine& engine);
  void dispatchMouse(engine::Engine& engine, const Dispatcher& dispatcher);
  static void handle(engine::Engine& engine, const Dispatcher& dispatcher, int fingerId,
                     engine::Vec2 position, engine::TouchPhase phase);

  std::uint64_t frameRead_ = kNoFrame;
  bool readable_ = false;
  std::vector<RoutedTouch> touches_;
  Mouse mouse_;
  std::vector<int> heldFingers_;
};

}  // namespace game
