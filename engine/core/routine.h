#pragma once

#include <exception>
#include <functional>
#include <utility>
#include "engine/core/std_compat.h"

namespace engine {

/// What a suspended timed sequence waits for.
enum class WaitKind { None, Seconds, NextFrame, Until };

/// A timed sequence: a C++20 coroutine that a component starts and the engine resumes
/// once per frame when what it waits for has come. Write one as a member function
/// returning Routine and using `co_await waitSeconds(...)`, `nextFrame()` or
/// `waitUntil(...)`. The frame does not start running until the engine starts it.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;  // of a Seconds wait, as given
    std::function<bool()> until;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : frame_(std::exchange(o.frame_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      frame_ = std::exchange(o.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(frame_); }
  bool done() const { return !frame_ || frame_.done(); }
  promise_type& promise() const { return frame_.promise(); }
  /// Runs the coroutine to its next suspension or its end. Only the scheduler calls it.
  void resume() { frame_.resume(); }

 private:
  explicit Routine(Frame f) : frame_(f) {}
  void destroy() {
    if (frame_) frame_.destroy();
    frame_ = {};
  }
  Frame frame_{};
};

/// Suspends the routine for a number of seconds of game time; it resumes in the first
/// frame whose time reaches the end of the wait.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Frame f) const noexcept {
    f.promise().wait = WaitKind::Seconds;
    f.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Suspends the routine until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Frame f) const noexcept { f.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

/// Suspends the routine until pred() is true, checked once per frame from the next one.
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Frame f) noexcept {
    f.promise().wait = WaitKind::Until;
    f.promise().until = std::move(pred);
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) {
  return {seconds};
}
inline NextFrame nextFrame() {
  return {};
}
inline WaitUntil waitUntil(std::function<bool()> pred) {
  return {std::move(pred)};
}

}  // namespace engine
