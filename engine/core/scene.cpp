/*
 * Owns a scene's root objects and keeps their links and active state in step with membership.
 * Links are changed before refreshActiveInHierarchy runs, so the refresh sees the new state.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

SceneObject* Scene::findByPath(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->isDoomed() || r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // A failed walk moves on to the next root of the same name, so "a/b" can be found under a
    // second "a".
    if (SceneObject* found = r->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> root) {
  root->parent_ = nullptr;
  root->scene_ = this;
  root->refreshActiveInHierarchy();
  roots_.push_back(std::move(root));
}

void Scene::setLoaded(bool loaded) {
  if (loaded_ == loaded) return;
  loaded_ = loaded;
  for (auto& r : roots_) r->refreshActiveInHierarchy();
}

std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& root) {
  auto it =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  // A root this scene does not own gives null and changes nothing.
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  roots_.erase(it);
  out->scene_ = nullptr;
  out->refreshActiveInHierarchy();
  return out;
}

}  // namespace engine
