#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

/// Work handed to the main thread. Any thread may post; the engine runs what was posted,
/// in order, at the start of the next frame. Posted routines are hosted by the engine for
/// the whole run, not by a component.
class MainThreadQueue {
 public:
  struct Item {
    std::string name;
    std::function<void()> call;
    std::function<Routine()> routine;
  };

  /// Thread-safe.
  void post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    items_.push_back({"", std::move(call), {}});
  }
  /// Thread-safe. The factory runs on the main thread and its routine starts at once.
  void postRoutine(std::string name, std::function<Routine()> factory) {
    std::lock_guard lock(mutex_);
    items_.push_back({std::move(name), {}, std::move(factory)});
  }
  std::vector<Item> takeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(items_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<Item> items_;
};

}  // namespace engine
