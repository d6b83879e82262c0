#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

/// A loaded scene: a name, its build index (-1 when it is not in the build list) and the
/// root objects it owns.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  std::span<const std::unique_ptr<SceneObject>> roots() const { return roots_; }
  /// The first root with that name; "a/b" walks down from it.
  SceneObject* findByPath(std::string_view path) const;

  /// True once the scene is in: objects of a scene being built are not yet active.
  bool isLoaded() const { return loaded_; }
  void setLoaded(bool loaded);

  void adoptRoot(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> releaseRoot(SceneObject& root);

 private:
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
