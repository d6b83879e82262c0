#pragma once

#include <string>

namespace engine {

/// A scene load in the background: done turns true in a later frame, once the new
/// scene is in, or the load failed or was overtaken by a later one (the log says which).
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  bool isDone() const { return done_; }
  bool succeeded() const { return succeeded_; }
  /// True when a later load took its place before it landed (it is then done, not succeeded).
  bool cancelled() const { return cancelled_; }
  float progress() const { return done_ ? 1.0f : 0.9f * started_; }
  const std::string& sceneName() const { return sceneName_; }

  void markStarted() { started_ = 1; }
  void finish(bool ok) {
    done_ = true;
    succeeded_ = ok;
  }
  void cancel() {
    finish(false);
    cancelled_ = true;
  }

 private:
  std::string sceneName_;
  float started_ = 0;
  bool done_ = false;
  bool succeeded_ = false;
  bool cancelled_ = false;
};

}  // namespace engine
