/*
 * Carries positions between chosen bones and scene objects, in both directions, in one step.
 * updateRig first has ensureMirrors rebuild the tables if their inputs changed, then copies bones
 * to objects, runs the constraints and writes the objects back into the pose. mirrorOfBone_ holds
 * indices into mirrors_, so buildMirrors always replaces the two together. The list of constraints
 * is separate and survives a rebuild.
 */
#include "engine/skeleton/bone_rig.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/skeleton/bone_constraint.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_host.h"

namespace engine {
namespace {

// Searches depth first, so a match deep under the first child wins over the second child itself. A
// doomed object is skipped with everything below it.
SceneObject* findDescendant(const SceneObject& root, std::string_view name) {
  for (const auto& child : root.children()) {
    if (child->isDoomed()) continue;
    if (child->name() == name) return child.get();
    if (SceneObject* found = findDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

SkeletonHost* BoneRig::host() const {
  return getComponent<SkeletonHost>();
}

Skeleton* BoneRig::skeleton() const {
  SkeletonHost* h = host();
  return h ? &h->skeleton() : nullptr;
}

SceneObject* BoneRig::boneObject(std::string_view boneName) const {
  const Skeleton* s = built_ ? skeleton() : nullptr;
  if (!s) return nullptr;
  const int bone = s->findBone(boneName);
  // The table has the size it had at the last build, so an index from data swapped in since then
  // may lie past its end.
  if (bone < 0 || bone >= static_cast<int>(mirrorOfBone_.size())) return nullptr;
  const int m = mirrorOfBone_[bone];
  return m < 0 ? nullptr : mirrors_[m].object.get();
}

void BoneRig::attach(BoneConstraint& constraint) {
  // Attaching twice is harmless: the rig's onEnable and the constraint's own may both get here,
  // and the constraint must still run once per step.
  if (!isAttached(constraint)) constraints_.emplace_back(&constraint);
  constraint.rig_ = Handle<BoneRig>(this);
}

void BoneRig::detach(BoneConstraint& constraint) {
  // Handles whose constraint has been destroyed are swept out here too.
  std::erase_if(constraints_,
                [&](const Handle<BoneConstraint>& h) { return !h || h.get() == &constraint; });
  // Cleared only while it points at this rig, so that a link to another rig is kept.
  if (constraint.rig_.get() == this) constraint.rig_.reset();
}

bool BoneRig::isAttached(const BoneConstraint& constraint) const {
  return std::any_of(constraints_.begin(), constraints_.end(),
                     [&](const Handle<BoneConstraint>& h) { return h.get() == &constraint; });
}

std::size_t BoneRig::attachedCount() const {
  // Handles to destroyed constraints can stay in the list until the next detach, so only the live
  // ones are counted.
  return static_cast<std::size_t>(std::count_if(constraints_.begin(), constraints_.end(),
                                                [](const auto& h) { return bool(h); }));
}

Vec3 BoneRig::skeletonToWorld(Vec2 p) const {
  const SkeletonHost* h = host();
  const float k = h ? h->localUnitsPerSkeletonUnit() : 1.0f;
  return transform().transformPoint(Vec3(p * k, 0));
}

Vec2 BoneRig::worldToSkeleton(Vec3 w) const {
  const SkeletonHost* h = host();
  const float k = h ? h->localUnitsPerSkeletonUnit() : 1.0f;
  // A scale of zero cannot be divided out; 1 is used in its place.
  return transform().inverseTransformPoint(w).xy() / (k != 0 ? k : 1.0f);
}

void BoneRig::onEnable() {
  // Constraints enabled before the rig existed attach now.
  for (BoneConstraint* c : object().getComponentsInChildren<BoneConstraint>(false)) {
    if (c->isActiveAndEnabled()) attach(*c);
  }
  // A skeleton component added after the rig is still in time for the first late step.
  if (host()) ensureMirrors();
}

void BoneRig::onLateUpdate() {
  updateRig();
}

bool BoneRig::ensureMirrors() {
  SkeletonHost* h = host();
  if (!h) {
    if (!reportedNoHost_) {
      engine().log().error(object().path() +
                           " (BoneRig): no SkeletalAnimation or SkeletonGraphic on this object; "
                           "add one next to the rig.");
      // Never reset, so a rig without a host logs one error instead of one per frame.
      reportedNoHost_ = true;
    }
    return false;
  }
  const Skeleton& s = h->skeleton();
  const bool lost =
      std::any_of(mirrors_.begin(), mirrors_.end(), [](const Mirror& m) { return !m.object; });
  // An expired builtFor_ locks to null, which also differs from the current data and so leads to a
  // rebuild.
  if (!built_ || lost || builtFor_.lock() != s.sharedData() || builtBones_ != bones ||
      builtOverrides_ != overrideBones) {
    buildMirrors(s);
  }
  return true;
}

void BoneRig::buildMirrors(const Skeleton& s) {
  const SkeletonData& data = s.data();
  // The old mirrors are held until the end of the build so that their objects can be used again.
  std::vector<Mirror> previous = std::move(mirrors_);
  mirrors_.clear();
  mirrorOfBone_.assign(data.bones.size(), -1);
  std::vector<bool> drives(data.bones.size(), false);
  std::vector<bool> wanted(data.bones.size(), false);
  auto want = [&](const std::vector<std::string>& names, bool drive) {
    for (const std::string& name : names) {
      const int bone = data.findBone(name);
      if (bone < 0) {
        engine().log().error(object().path() + " (BoneRig): skeleton \"" + data.name +
                             "\" has no bone \"" + name + "\"; known: " + data.boneNames() + ".");
        continue;
      }
      wanted[bone] = true;
      // A bone named in both lists ends up driving, whichever list is read first.
      drives[bone] = drives[bone] || drive;
    }
  };
  want(bones, false);
  want(overrideBones, true);

  for (std::size_t b = 0; b < data.bones.size(); ++b) {
    if (!wanted[b]) continue;
    SceneObject* parent = &object();
    // Walks up to the nearest mirrored ancestor, whose entry exists already because parents have
    // lower indices. With bones root, arm and hand and only root and hand wanted, hand skips arm
    // and goes under root's object.
    for (int p = data.bones[b].parent; p >= 0; p = data.bones[p].parent) {
      if (mirrorOfBone_[p] >= 0) {
        if (SceneObject* o = mirrors_[mirrorOfBone_[p]].object.get()) parent = o;
        break;
      }
    }
    const std::string& name = data.bones[b].name;
    SceneObject* o = parent->findChild(name);
    // The order of choice is a direct child of the parent object, any descendant of the rig, the
    // object that mirrored this bone index before, and last a new one.
    if (!o || o->isDoomed()) o = findDescendant(object(), name);
    bool placed = o != nullptr;
    if (!o) {
      for (const Mirror& m : previous) {
        if (m.bone == static_cast<int>(b) && m.object) o = m.object.get();
      }
      placed = o != nullptr;
    }
    if (!o) o = engine().createObject(name, parent);
    // New objects start where their bone is; ones from the scene keep the place set there.
    if (!placed)
      o->transform().setPosition(skeletonToWorld(s.boneWorldPosition(static_cast<int>(b))));
    mirrorOfBone_[b] = static_cast<int>(mirrors_.size());
    mirrors_.push_back({static_cast<int>(b), drives[b], Handle<SceneObject>(o)});
  }
  builtBones_ = bones;
  builtOverrides_ = overrideBones;
  builtFor_ = s.sharedData();
  built_ = true;
}

void BoneRig::updateRig() {
  if (!ensureMirrors()) return;
  Skeleton& s = *skeleton();
  // Parents go first here as well: moving an object carries its children along, and each child is
  // then set to its own place.
  for (const Mirror& m : mirrors_) {
    if (m.drivesBone) continue;
    if (SceneObject* o = m.object.get())
      o->transform().setPosition(skeletonToWorld(s.boneWorldPosition(m.bone)));
  }
  // A constraint may enable, disable or destroy others while it runs.
  const std::vector<Handle<BoneConstraint>> snapshot = constraints_;
  for (const Handle<BoneConstraint>& h : snapshot) {
    BoneConstraint* c = h.get();
    // Checked again right before the call, since an earlier constraint may have changed any of
    // this. One attached during the loop waits for the next step, as it is not in the snapshot.
    if (!c || c->isDoomed() || !c->isActiveAndEnabled() || !isAttached(*c)) continue;
    engine().runGuarded(*c, "constrain", [&] { c->constrain(*this); });
  }
  const int boneCount = static_cast<int>(mirrorOfBone_.size());
  // Bones without a mirror are recomputed too, so that they follow a moved ancestor. Going in
  // index order also makes the parent's transform current, which setBoneWorldPosition needs to
  // turn the point into a local translation.
  for (int b = 0; b < boneCount; ++b) {
    s.updateWorldTransform(b);
    const int m = mirrorOfBone_[b];
    if (m < 0) continue;
    if (const SceneObject* o = mirrors_[m].object.get())
      s.setBoneWorldPosition(b, worldToSkeleton(o->transform().position()));
  }
}

}  // namespace engine
