#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math/vec2.h"
#include "engine/platform/input_event.h"
#include "engine/platform/touch.h"

namespace engine {

class Engine;

/// How the input room behaves.
struct InputDesc {
  /// A desktop build with a real mouse. Off (phones, headless runs), the mouse is
  /// emulated from the primary touch as a phone does.
  bool desktop = false;
};

/// The pointer id the mouse has wherever pointers are counted (touches use their finger id).
inline constexpr std::int32_t kMousePointerId = -1;

/// Where the pointer that stands for "the mouse" on a phone is this frame: the primary
/// touch on a touch screen, else the mouse.
struct PrimaryPointer {
  /// kMousePointerId for the mouse, else the finger id of the primary touch.
  std::int32_t id = kMousePointerId;
  Vec2 position{};
  bool wentDown = false;
  bool held = false;
  bool wentUp = false;
};

/// This frame's touches and mouse, a service owned by the engine. Events from the window
/// and from the injector queue up and are turned into this frame's state once, in
/// FramePhase::Input; everything read during the frame sees the same state.
///
/// A finger changes phase at most once a frame: a press shows Began for one frame even if
/// its release arrived with it (the release shows as Ended in the next frame), so a tap
/// is never lost between frames. Moves in between are merged.
///
/// The mouse: on the desktop it is the real (or injected) mouse alone; touches never move
/// it. Off the desktop the primary touch (the first finger down, until it lifts) drives
/// the mouse position and the left button, as phones report it; with no touch down an
/// injected mouse still works.
///
/// Each pointer of the frame travels one route, its first reader first: the UI, then the
/// world's colliders, then the game's listeners. What an earlier reader found out about a
/// pointer stays with it for the rest of the frame (whether it lies over the UI, whether a
/// reader took it as handled), so the readers after it skip a handled pointer instead of
/// asking the earlier ones again. Main thread only.
class Input {
 public:
  static constexpr int kMouseButtons = 3;

  explicit Input(Engine& engine, InputDesc desc = {});

  /// The touches of this frame in the order their fingers went down.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch of a finger this frame, if it is in the list.
  std::optional<Touch> touchOf(std::int32_t fingerId) const;
  /// True off the desktop, and on the desktop once a touch has been seen.
  bool touchSupported() const { return !desc_.desktop || touchSeen_; }
  bool isDesktop() const { return desc_.desktop; }
  void setDesktop(bool desktop) { desc_.desktop = desktop; }

  /// The button went down this frame (0 left, 1 right, 2 middle).
  bool mouseButtonDown(int button) const;
  /// The button is held; true in the frame it went down too.
  bool mouseButton(int button) const;
  /// The button was released this frame.
  bool mouseButtonUp(int button) const;
  /// Screen pixels, origin bottom-left.
  Vec2 mousePosition() const { return mousePosition_; }
  /// The mouse position with the origin at the top-left, as the GUI pass counts.
  Vec2 guiMousePosition() const;
  /// True when the mouse is a pointer of its own this frame: on the desktop, or once an
  /// injected mouse event has been seen and no touch drives it.
  bool mouseIsPointer() const;

  /// The pointer the phone calls the mouse: the primary touch while one is down (off the
  /// desktop), else the mouse.
  PrimaryPointer primaryPointer() const;

  /// Marks the pointer (a finger id, or kMousePointerId) as lying over a UI element that
  /// takes pointer hits this frame.
  void setOverUi(std::int32_t pointerId);
  bool isOverUi(std::int32_t pointerId) const;
  /// Marks the pointer as taken this frame: a reader has it, and the readers after it in
  /// the frame leave it alone.
  void setHandled(std::int32_t pointerId);
  bool isHandled(std::int32_t pointerId) const;

  /// Queues an event for the next frame's state (sources: the window, the injector).
  void enqueue(const InputEvent& event) { queue_.push_back(event); }
  /// Turns queued events into this frame's state; the Input frame hook calls it once per
  /// frame.
  void beginFrame();

 private:
  struct Finger {
    std::int32_t id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 previous{};
    std::uint64_t order = 0;
  };

  Finger* findFinger(std::int32_t id);
  bool applyTouch(const InputEvent& e);
  bool applyMouse(const InputEvent& e);
  void updateMouseFromPrimary();

  Engine& engine_;
  InputDesc desc_;
  std::deque<InputEvent> queue_;
  std::vector<std::int32_t> settledFingers_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  /// What this frame's readers marked on a pointer; cleared as the frame begins.
  struct PointerMarks {
    std::int32_t id = 0;
    bool overUi = false;
    bool handled = false;
  };
  PointerMarks& marksOf(std::int32_t pointerId);
  const PointerMarks* findMarks(std::int32_t pointerId) const;
  std::vector<PointerMarks> marks_;
  std::uint64_t nextOrder_ = 0;
  bool touchSeen_ = false;

  std::optional<std::int32_t> primaryFinger_;
  bool primaryDrivesMouse_ = false;
  bool mouseSourceSeen_ = false;
  bool mouseEventThisFrame_ = false;
  Vec2 mousePosition_{};
  Vec2 sourceMousePosition_{};
  std::array<bool, kMouseButtons> held_{};
  std::array<bool, kMouseButtons> down_{};
  std::array<bool, kMouseButtons> up_{};
  std::array<bool, kMouseButtons> sourceHeld_{};
  std::array<bool, kMouseButtons> sourceDown_{};
  std::array<bool, kMouseButtons> sourceUp_{};
};

}  // namespace engine
