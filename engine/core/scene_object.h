#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

/// An object placed in a scene: a name, a tag, an active flag, a transform, components
/// and ordered children. Its parent (or its scene, for a root) owns it; hold a
/// Handle<SceneObject> to refer to one you do not own.
class SceneObject : public EngineObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself, under active parents, in a loaded scene. Kept up to date as flags,
  /// parents and scenes change, so asking costs nothing however deep the object sits.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation runs the creation and enable steps of the subtree inside this call;
  /// deactivation runs the disable steps and ends the subtree's routines.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  /// The scene this object's root belongs to.
  Scene* scene() const;
  Handle<SceneObject> handle() { return Handle<SceneObject>(this); }
  bool isDoomed() const { return doomed_; }
  /// Asks for destruction at the end of the frame; steps stop at once.
  void destroy();
  /// Keeps this object's tree across scene loads. A child is first moved out to be a
  /// root, keeping its world placement.
  void markPersistent();
  bool isPersistent() const;

  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const;
  std::span<const std::unique_ptr<SceneObject>> children() const { return children_; }
  /// The first direct child with that name; "a/b" walks down through children.
  SceneObject* findChild(std::string_view pathFromHere) const;
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);
  void setAsLastSibling();
  /// Re-parents (null: becomes a root of its scene) as the last child. With keepWorld
  /// the world position, rotation and scale stay as they were.
  void setParent(SceneObject* newParent, bool keepWorld = true);
  bool isDescendantOf(const SceneObject& ancestor) const;
  SceneObject& root();
  /// Names from the root down, joined with '/'.
  std::string path() const;

  /// Adds a component; its creation and enable steps run before this returns when the
  /// object is active.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attachComponent(std::move(owned));
    return raw;
  }
  Component* attachComponent(std::unique_ptr<Component> component);
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // For builders of detached trees (scene data): nothing runs, the tree is not live yet.
  void setActiveFlagForBuild(bool active) {
    activeSelf_ = active;
    refreshActiveInHierarchy();
  }
  void adoptChildForBuild(std::unique_ptr<SceneObject> child);
  void adoptComponentForBuild(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  /// Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  /// This object first, then up the parents.
  template <class T>
  T* getComponentInParent() const;

 private:
  friend class Engine;
  friend class Scene;

  /// Recomputes activeInHierarchy from the parent (or, for a root, the scene) down the
  /// subtree. Call after any change to an active flag, a parent, a root's scene or a
  /// scene's loaded state.
  void refreshActiveInHierarchy();
  /// Sets activeInHierarchy from the parent's; true when it changed.
  bool recomputeActiveInHierarchy();
  /// Brings the children's state in line with this object's, depth levels below the
  /// object refreshActiveInHierarchy started from.
  void refreshChildren(int depth);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool doomed_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

/// c as a T, or null: dynamic_cast, but a final T is matched by its exact type, far cheaper
/// than the cast's walk through c's bases (the UI looks its parts up every frame).
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_) {
    if (c->isDoomed()) continue;
    if (auto* t = componentAs<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->isDoomed()) continue;
    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  auto visit = [&](const SceneObject& o) -> bool {
    if (found) return true;
    found = o.getComponent<T>();
    return found != nullptr;
  };
  if (includeInactive || activeInHierarchy()) {
    visit(*this);
    if (found) return found;
    for (const auto& c : children_) {
      found = c->getComponentInChildren<T>(includeInactive);
      if (found) return found;
    }
  }
  return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (const auto& c : children_) {
    for (T* t : c->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
