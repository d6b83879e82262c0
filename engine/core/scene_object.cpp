/*
 * Keeps the scene tree: a parent or a scene owns an object, and the object owns its children and
 * components. Whether an object is active in the hierarchy is cached, and setActive, setParent and
 * adoptChildForBuild recompute it from the top down. setActive and setParent finish changing the
 * tree first and then tell the engine, only if the object's own cached state has changed. The two
 * ForBuild methods link things without telling the engine.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

// Components go first: their destructors may still look at children.
SceneObject::~SceneObject() {
  components_.clear();
  children_.clear();
}

namespace {
// Below this depth the walk keeps its own stack instead of recursing: trees built at run
// time may be deep.
constexpr int kMaxRecursionDepth = 64;
}  // namespace

// A child's state follows from its parent's alone, so the walk stops wherever the state
// stays as it was.
bool SceneObject::recomputeActiveInHierarchy() {
  // Reads the parent's cached flag, so the parent must be recomputed first. A root counts as
  // active only while its scene is loaded, and an object with neither parent nor scene is
  // inactive.
  const bool above =
      parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr && scene_->isLoaded());
  const bool now = activeSelf_ && above;
  const bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  return changed;
}

void SceneObject::refreshActiveInHierarchy() {
  if (recomputeActiveInHierarchy()) refreshChildren(1);
}

// The walk starts at depth 1, so levels up to 63 recurse and from 64 on the loop with its own
// stack takes over.
void SceneObject::refreshChildren(int depth) {
  if (depth < kMaxRecursionDepth) {
    for (auto& c : children_) {
      if (c->recomputeActiveInHierarchy()) c->refreshChildren(depth + 1);
    }
    return;
  }
  std::vector<SceneObject*> pending;
  for (auto& c : children_) pending.push_back(c.get());
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    if (!o->recomputeActiveInHierarchy()) continue;
    for (auto& c : o->children_) pending.push_back(c.get());
  }
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  // The flags of the whole subtree are right before the engine is told. Switching on a child under
  // an inactive parent changes activeSelf_ alone and ends at the next test.
  refreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  if (was == now) return;
  if (now) {
    engine_.activateSubtree(*this);
  } else {
    engine_.deactivateSubtree(*this);
  }
}

Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void SceneObject::destroy() {
  engine_.destroy(*this);
}

void SceneObject::markPersistent() {
  engine_.makePersistent(*this);
}

bool SceneObject::isPersistent() const {
  return scene() == &engine_.persistentScene();
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& c : children_) {
    // Several children may share a name: for "A/B", an "A" without a "B" is passed over and the
    // next "A" is tried.
    if (c->doomed_ || c->name_ != first) continue;
    if (slash == std::string_view::npos) return c.get();
    if (SceneObject* found = c->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::size_t SceneObject::siblingIndex() const {
  if (parent_) {
    const auto& sibs = parent_->children_;
    for (std::size_t i = 0; i < sibs.size(); ++i) {
      if (sibs[i].get() == this) return i;
    }
  } else if (scene_) {
    const auto roots = scene_->roots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
      if (roots[i].get() == this) return i;
    }
  }
  return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& sibs = parent_->children_;
  const std::size_t from = siblingIndex();
  // The index is the place after removal: in A B C D, moving A to 2 gives B C A D. An index past
  // the end is cut to the last place, here 3.
  index = std::min(index, sibs.size() - 1);
  auto moving = std::move(sibs[from]);
  sibs.erase(sibs.begin() + static_cast<std::ptrdiff_t>(from));
  sibs.insert(sibs.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
}

void SceneObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->children_.size() - 1);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::string SceneObject::path() const {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_ && (newParent || scene_)) {
    setAsLastSibling();
    return;
  }
  // Checked before anything changes, so a throw leaves the tree as it was. A cycle would make the
  // walks up to the root endless.
  if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
    throw std::logic_error("cannot parent \"" + path() + "\" under its own descendant \"" +
                           newParent->path() + "\"");
  }
  const bool wasActive = activeInHierarchy();
  // World values depend on the old parent, so they are read before the object is unlinked.
  const Vec3 worldPos = transform_.position();
  const Quaternion worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();

  std::unique_ptr<SceneObject> self;
  Scene* homeScene = scene();
  if (parent_) {
    auto& sibs = parent_->children_;
    auto it =
        std::find_if(sibs.begin(), sibs.end(), [&](const auto& c) { return c.get() == this; });
    // Ownership moves to self before the erase; otherwise erasing the entry would destroy this
    // object.
    self = std::move(*it);
    sibs.erase(it);
  } else if (scene_) {
    self = scene_->releaseRoot(*this);
  }
  parent_ = nullptr;
  transform_.parentChanged();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    refreshActiveInHierarchy();
  } else {
    Scene* target = homeScene ? homeScene : &engine_.activeScene();
    target->adoptRoot(std::move(self));
  }

  if (keepWorld) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale is 0,
    // the world value is used as it is, avoiding a division by zero.
    const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.setLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)});
  }

  // Compared after the new place is final; a move between two active parents tells the engine
  // nothing.
  const bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) engine_.deactivateSubtree(*this);
  if (!wasActive && nowActive) engine_.activateSubtree(*this);
}

Component* SceneObject::attachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // object_ must be set before componentAttached, which gets only the component.
  raw->object_ = this;
  components_.push_back(std::move(component));
  engine_.componentAttached(*raw);
  return raw;
}

void SceneObject::adoptChildForBuild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  child->transform_.parentChanged();
  children_.push_back(std::move(child));
  children_.back()->refreshActiveInHierarchy();
}

// Unlike attachComponent, this does not call componentAttached.
void SceneObject::adoptComponentForBuild(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
}

}  // namespace engine
