#pragma once

#include <string>

namespace engine {

/// A scene load in the background: done turns true in a later frame, once the new
/// scene is in (or the load failed, which the log explains).
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  bool isDone() const { return done_; }
  bool succeeded() const { return succeeded_; }
  float progress() const { return done_ ? 1.0f : 0.9f * started_; }
  const std::string& sceneName() const { return sceneName_; }

  void markStarted() { started_ = 1; }
  void finish(bool ok) {
    done_ = true;
    succeeded_ = ok;
  }

 private:
  std::string sceneName_;
  float started_ = 0;
  bool done_ = false;
  bool succeeded_ = false;
};

}  // namespace engine
