/*
 * Runs the game frame by frame and drives the life of objects and components within it. step()
 * advances the clock, then calls hooks and component steps in a fixed order. Enabling a component
 * puts it in live_ and queues its first onStart; destroying one only marks and queues it, and
 * flushDestroyed() later runs its last steps and frees it. Component steps may create, disable or
 * destroy others, so the queues hold handles that are resolved again before use. live_ holds raw
 * pointers instead, so disableLive() must clear a component's entry before its memory goes.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/app_config.h"
#include "engine/core/app_lifecycle.h"
#include "engine/core/asset_cache.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings_store.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {
constexpr const char* kSettingsFileName = "settings.json";
// Bounds the chain of onStart steps that enable further components within one frame. Whatever is
// still queued after the last round waits for the next frame.
constexpr int kMaxStartRounds = 64;
// Objects or components destroyed in one frame before the destroy queues must grow: a
// burst of effects dying together stays within it, so steady play allocates nothing.
constexpr std::size_t kDestroyQueueReserve = 256;

std::filesystem::path settingsPathFor(const std::filesystem::path& dataDir) {
  return (dataDir.empty() ? std::filesystem::path(".") : dataDir) / kSettingsFileName;
}
}  // namespace

Engine::Engine(EngineDesc desc)
    : random_(std::make_unique<Random>(desc.seed)),
      clock_(desc.clock ? std::move(desc.clock) : std::make_unique<SimulatedClock>()),
      resources_(std::make_unique<Resources>(desc.assetRoot, log_)),
      config_(std::make_unique<AppConfig>(log_)),
      types_(std::make_unique<TypeRegistry>()),
      assets_(std::make_unique<AssetCache>()),
      routines_(log_, time_),
      mainThread_(std::make_unique<MainThreadQueue>()),
      lifecycle_(std::make_unique<AppLifecycle>(log_)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      sceneManager_(std::make_unique<SceneManager>(
          *this, [this](std::unique_ptr<Scene> scene) { replaceScenes(std::move(scene)); })) {
  log_.setLevel(desc.logLevel);
  for (auto& sink : desc.logSinks) log_.addSink(std::move(sink));
  // settings_ is null until here, so nothing built in the initialiser list may call settings()
  // from its constructor.
  settings_ = std::make_unique<SettingsStore>(settingsPathFor(desc.dataDir), log_);
  persistent_->setLoaded(true);
  // The doomed and spare buffers trade places on each flush, so both need the reserve.
  for (auto* queue : {&doomedObjects_, &spareObjects_}) queue->reserve(kDestroyQueueReserve);
  for (auto* queue : {&doomedComponents_, &spareComponents_}) queue->reserve(kDestroyQueueReserve);
  if (desc.loadBuildList) sceneManager_->readBuildList();
}

Engine::~Engine() {
  unloadAll();
  // unloadAll() has emptied the destroy queues, including persistent objects waiting in them, so
  // the roots still here are queued only once.
  for (auto& r : persistent_->roots()) markDoomed(*r);
  for (auto& r : persistent_->roots()) doomedObjects_.push_back(r->handle());
  flushDestroyed();
  // Services go in reverse order of installation: later rooms may use earlier ones.
  while (!serviceOwners_.empty()) serviceOwners_.pop_back();
}

void Engine::addFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_[phase].push_back(std::move(hook));
}

void Engine::runHooks(FramePhase phase) {
  auto it = hooks_.find(phase);
  if (it == hooks_.end()) return;
  for (auto& hook : it->second) guardedCall(log_, "engine frame hook", hook);
}

void Engine::reportComponentError(const Component& c, const char* step, std::string_view what) {
  // A component of type Door that throws in onUpdate on the object Hall is reported as:
  // Door.onUpdate on "Hall".
  std::string where = c.typeName();
  where += '.';
  where += step;
  where += " on \"";
  where += c.object().path();
  where += '"';
  reportStepError(log_, where, what);
}

// ---------------------------------------------------------------------------------------
// The frame

Ticks Engine::takeClockSpan() {
  const Ticks span = clock_->nextFrameTicks();
  // The clock shows the start of a step, so the span of the previous step is added, not the new
  // one. With spans of 10, the first three steps read 0, 10 and 20.
  if (steps_ > 0) clockTicks_ += lastClockSpan_;
  ++steps_;
  lastClockSpan_ = span;
  return span;
}

void Engine::step() {
  if (lifecycle_->gameStandsStill()) {
    suspendedStep();
    return;
  }
  inFrame_ = true;
  time_.beginFrame(takeClockSpan());
  drainMainThreadQueue();
  runHooks(FramePhase::Input);
  // Starts run before the physics and update passes, so a component has had onStart before its
  // first onUpdate. One enabled later in the frame waits for the next frame.
  runPendingStarts();
  while (time_.takeFixedStep()) {
    forEachLive("onPhysicsStep", [](Component& c) { c.onPhysicsStep(); });
    runHooks(FramePhase::PhysicsSimulation);
  }
  runHooks(FramePhase::PointerEvents);
  forEachLive("onUpdate", [](Component& c) { c.onUpdate(); });
  routines_.runDue();
  runHooks(FramePhase::Tweens);
  forEachLive("onLateUpdate", [](Component& c) { c.onLateUpdate(); });
  runHooks(FramePhase::Render);
  // Destroyed objects are freed only here, after the component passes, so pointers held by steps
  // earlier in the frame do not dangle.
  flushDestroyed();
  // The scenes are swapped once no component pass is running. Compaction follows, because both the
  // flush and the swap leave holes in live_.
  sceneManager_->applyPendingLoad();
  compactLive();
  routines_.reap();
  runHooks(FramePhase::EndOfFrame);
  inFrame_ = false;
}

void Engine::suspendedStep() {
  // The clock is read all the same, so that the wall clock's first frame back covers one
  // frame, not the whole time away.
  const Ticks away = takeClockSpan();
  drainMainThreadQueue();
  runHooks(FramePhase::Input);
  // The state is read after the input hooks, since the events they handle may have just changed
  // it.
  if (lifecycle_->state() == AppState::Paused) runHooks(FramePhase::Paused);
  lifecycle_->addSuspendedTime(away);
}

void Engine::runFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::runFor(double seconds) {
  // Until the clock reads seconds more. A new engine reads 0 and so does its first frame,
  // which therefore runs as well.
  const Ticks end = clockTicks_ + ticksFromSeconds(seconds);
  // With spans of 10 and an end of 30, a new engine runs four steps, reading 0, 10, 20 and 30. A
  // second call for the same time then starts at 30 and runs three.
  if (steps_ == 0 && !quitRequested_) step();
  while (clockTicks_ < end && !quitRequested_) step();
}

void Engine::runGuiPass() {
  forEachLive("onGui", [](Component& c) { c.onGui(); });
}

void Engine::notifyAppQuit() {
  // Components still waiting for their onStart are not told, because forEachLive() skips them.
  forEachLive("onAppQuit", [](Component& c) { c.onAppQuit(); });
  lifecycle_->end();
}

template <class Fn>
void Engine::forEachLive(const char* step, Fn&& fn) {
  // Components enabled during the pass wait for the next one; disabled ones leave holes.
  const std::size_t count = live_.size();
  // Goes by index because a step may enable a component and make live_ reallocate. Entries keep
  // their places during the pass: disabling only nulls one, and compactLive() runs after the
  // passes.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (!c || !c->started_ || c->doomed_) continue;
    runGuarded(*c, step, [&] { fn(*c); });
  }
}

void Engine::compactLive() {
  if (liveHoles_ == 0) return;
  std::erase(live_, nullptr);
  // Later entries move down, so their stored index must follow: [A, null, C] becomes [A, C], and C
  // goes from 2 to 1. With a stale index disableLive() would not find the entry and would leave
  // the pointer behind.
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
  liveHoles_ = 0;
}

void Engine::drainMainThreadQueue() {
  for (auto& item : mainThread_->takeAll()) {
    if (item.routine) {
      // The factory is handed to start() along with the routine it makes: a coroutine lambda
      // reaches its captures through the lambda object, which must live as long as the coroutine.
      auto factory = std::make_shared<std::function<Routine()>>(std::move(item.routine));
      guardedCall(log_, "queued routine \"" + item.name + "\"",
                  [&] { routines_.start(nullptr, item.name, (*factory)(), factory); });
    } else if (item.call) {
      guardedCall(log_, "queued call", item.call);
    }
  }
}

void Engine::runPendingStarts() {
  for (int round = 0; round < kMaxStartRounds && !pendingStarts_.empty(); ++round) {
    // The batch is moved out first, because an onStart may enable components and so push to
    // pendingStarts_. Those run in the next round of the same frame.
    std::vector<Handle<Component>> batch = std::exchange(pendingStarts_, {});
    for (auto& h : batch) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared before the checks, so that a component disabled before its start is skipped now
      // but can be queued again when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || c->doomed_ || !c->enabledLive_) continue;
      // Set before the call: an onStart that throws is not retried, and the component still takes
      // part in later passes.
      c->started_ = true;
      runGuarded(*c, "onStart", [&] { c->onStart(); });
    }
  }
}

// ---------------------------------------------------------------------------------------
// Lifecycle

void Engine::componentAttached(Component& c) {
  if (c.object_->activeInHierarchy() && !c.object_->doomed_) {
    createIfNeeded(c);
    // onCreate may have disabled or destroyed the component, deactivated its object, or already
    // led to enabling, so everything is checked again.
    if (c.enabled_ && !c.enabledLive_ && !c.doomed_ && c.object_->activeInHierarchy()) {
      enableLive(c);
    }
  }
}

void Engine::createIfNeeded(Component& c) {
  if (c.created_) return;
  // Set before the call, so neither an exception nor a nested activation runs onCreate a second
  // time.
  c.created_ = true;
  runGuarded(c, "onCreate", [&] { c.onCreate(); });
}

void Engine::enableLive(Component& c) {
  c.enabledLive_ = true;
  // The index is taken before the push, so it is the place the component is about to occupy.
  c.liveIndex_ = live_.size();
  live_.push_back(&c);
  runGuarded(c, "onEnable", [&] { c.onEnable(); });
  // onEnable may have disabled the component again, in which case no start is queued. After a
  // later re-enable, started_ keeps onStart from running twice.
  if (!c.started_ && !c.startQueued_ && c.enabledLive_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(c.handle());
  }
}

void Engine::disableLive(Component& c) {
  c.enabledLive_ = false;
  if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
    // Leaves a hole instead of erasing, so that the other stored indexes and any pass now walking
    // live_ stay valid.
    live_[c.liveIndex_] = nullptr;
    ++liveHoles_;
  }
  runGuarded(c, "onDisable", [&] { c.onDisable(); });
}

/// The objects of a subtree, and the components of the one being visited, as handles:
/// steps may re-parent, deactivate or destroy parts of the tree while it is walked.
struct Engine::SubtreeSnapshot {
  std::vector<Handle<SceneObject>> objects;
  std::vector<Handle<Component>> components;

  void collect(SceneObject& o) {
    objects.push_back(o.handle());
    for (const auto& c : o.children()) collect(*c);
  }
  // Filled when the object's turn comes, not at the start of the walk, so components added by
  // earlier steps are included.
  void takeComponents(const SceneObject& o) {
    components.clear();
    for (const auto& c : o.components()) components.push_back(c->handle());
  }
};

Engine::SubtreeSnapshot& Engine::takeSnapshot(SceneObject& root) {
  // A step may start another walk while one is running, and each nesting level has its own
  // snapshot. If activating A uses slot 0 and its onEnable activates B, B uses slot 1. The
  // pointers keep earlier snapshots in place when the vector grows.
  if (snapshotsInUse_ == snapshots_.size()) {
    snapshots_.push_back(std::make_unique<SubtreeSnapshot>());
  }
  SubtreeSnapshot& snapshot = *snapshots_[snapshotsInUse_++];
  snapshot.objects.clear();
  snapshot.collect(root);
  return snapshot;
}

namespace {
/// Gives the snapshot back when a walk ends, however it ends.
struct SnapshotRelease {
  std::size_t& inUse;
  ~SnapshotRelease() { --inUse; }
};
}  // namespace

void Engine::activateSubtree(SceneObject& root) {
  // Steps may re-parent, deactivate or destroy parts of the tree: walk a snapshot and
  // check each object's state again when its turn comes.
  SubtreeSnapshot& snapshot = takeSnapshot(root);
  const SnapshotRelease release{snapshotsInUse_};
  for (auto& h : snapshot.objects) {
    SceneObject* o = h.get();
    if (!o || o->doomed_ || !o->activeInHierarchy()) continue;
    snapshot.takeComponents(*o);
    for (auto& ch : snapshot.components) {
      Component* c = ch.get();
      if (!c || c->doomed_ || !o->activeInHierarchy()) continue;
      // A disabled component on an active object still gets onCreate; only onEnable waits until it
      // is enabled.
      createIfNeeded(*c);
      if (c->enabled_ && !c->enabledLive_ && !c->doomed_ && o->activeInHierarchy()) {
        enableLive(*c);
      }
    }
  }
}

void Engine::deactivateSubtree(SceneObject& root) {
  SubtreeSnapshot& snapshot = takeSnapshot(root);
  const SnapshotRelease release{snapshotsInUse_};
  for (auto& h : snapshot.objects) {
    SceneObject* o = h.get();
    // The active flags must have changed before this call, as only objects that are already
    // inactive are handled. One that an earlier onDisable switched back on is left alone.
    if (!o || o->activeInHierarchy()) continue;
    snapshot.takeComponents(*o);
    for (auto& ch : snapshot.components) {
      Component* c = ch.get();
      if (!c || o->activeInHierarchy()) continue;
      routines_.stopAll(c);
      if (c->enabledLive_) disableLive(*c);
    }
  }
}

// Takes effect at once for the whole subtree: passes and searches skip what is marked and its
// routines are stopped, while the memory stays until the flush.
void Engine::markDoomed(SceneObject& o) {
  o.doomed_ = true;
  for (auto& c : o.components_) markDoomed(*c);
  for (auto& ch : o.children_) markDoomed(*ch);
}

void Engine::markDoomed(Component& c) {
  c.doomed_ = true;
  routines_.stopAll(&c);
  routines_.cancelAll(&c);
}

void Engine::destroy(SceneObject& object) {
  if (object.doomed_) return;
  markDoomed(object);
  doomedObjects_.push_back(object.handle());
}

void Engine::destroy(Component& component) {
  if (component.doomed_) return;
  markDoomed(component);
  doomedComponents_.push_back(component.handle());
}

void Engine::teardown(SceneObject& o) {
  // All components of an object are disabled before the first one gets onDestroy. The children
  // follow after their parent's components.
  for (auto& c : o.components_) {
    if (c->enabledLive_) disableLive(*c);
  }
  for (auto& c : o.components_) {
    if (c->created_) runGuarded(*c, "onDestroy", [&] { c->onDestroy(); });
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) teardown(*o.children_[i]);
}

void Engine::freeObject(SceneObject& o) {
  // Routine frames may refer to their components: end them before the memory goes.
  routines_.reap();
  // Removing the owning pointer from the parent or the scene frees the object and its whole
  // subtree.
  if (SceneObject* p = o.parent_) {
    std::erase_if(p->children_, [&](const auto& c) { return c.get() == &o; });
  } else if (Scene* s = o.scene_) {
    s->releaseRoot(o);
  }
}

void Engine::flushDestroyed() {
  // onDisable and onDestroy may destroy more, which lands in the queues just swapped in, so this
  // repeats until both are empty.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    // The spare buffers keep their memory, so destroying in steady state allocates nothing.
    auto components = std::exchange(doomedComponents_, std::move(spareComponents_));
    // Components go before objects, so teardown() no longer finds them on an object destroyed in
    // the same round.
    for (auto& h : components) {
      Component* c = h.get();
      if (!c) continue;
      if (c->enabledLive_) disableLive(*c);
      if (c->created_) runGuarded(*c, "onDestroy", [&] { c->onDestroy(); });
      routines_.reap();
      std::erase_if(c->object_->components_, [&](const auto& p) { return p.get() == c; });
    }
    components.clear();
    spareComponents_ = std::move(components);
    auto objects = std::exchange(doomedObjects_, std::move(spareObjects_));
    // Every object of the round is torn down before any is freed, so an onDestroy can still reach
    // the others. In the second loop a handle is null when its object went along with a parent
    // freed earlier.
    for (auto& h : objects) {
      if (SceneObject* o = h.get()) teardown(*o);
    }
    for (auto& h : objects) {
      if (SceneObject* o = h.get()) freeObject(*o);
    }
    objects.clear();
    spareObjects_ = std::move(objects);
  }
}

// ---------------------------------------------------------------------------------------
// Objects

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = owned.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    raw->refreshActiveInHierarchy();
  } else {
    activeScene().adoptRoot(std::move(owned));
  }
  return raw;
}

namespace {
// Remembers which component was copied from which, so that field values can be filled in once the
// whole copy exists.
struct ClonePair {
  const Component* from;
  Component* to;
  const TypeInfo* type;
};

// Builds the copy unattached and records each object and component in the map. Doomed parts are
// left out, and so are components whose type cannot be created, with an error logged for each.
std::unique_ptr<SceneObject> copyTree(Engine& engine, const SceneObject& src, CloneMap& map,
                                      std::vector<ClonePair>& pairs) {
  auto dst = std::make_unique<SceneObject>(engine, src.name());
  map.add(&src, dst.get());
  dst->setTag(src.tag());
  dst->transform().setLocalPosition(src.transform().localPosition());
  dst->transform().setLocalEulerAngles(src.transform().localEulerAngles());
  dst->transform().setLocalScale(src.transform().localScale());
  for (const auto& c : src.components()) {
    if (c->isDoomed()) continue;
    const TypeInfo* type = engine.types().typeOf(*c);
    if (!type || !type->create) {
      engine.log().error("Cannot copy a component of type " + c->typeName() + " on \"" +
                         src.path() + "\": register the type to make it clonable");
      continue;
    }
    std::unique_ptr<Component> copy = type->create();
    map.add(c.get(), copy.get());
    pairs.push_back({c.get(), copy.get(), type});
    dst->adoptComponentForBuild(std::move(copy));
  }
  for (const auto& child : src.children()) {
    if (child->isDoomed()) continue;
    dst->adoptChildForBuild(copyTree(engine, *child, map, pairs));
  }
  dst->setActiveFlagForBuild(src.activeSelf());
  return dst;
}
}  // namespace

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld) {
  return instantiate(original, parent, keepWorld, true);
}

SceneObject* Engine::instantiateInactive(const SceneObject& original, SceneObject* parent,
                                         bool keepWorld) {
  return instantiate(original, parent, keepWorld, false);
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld,
                                 bool activate) {
  CloneMap map;
  std::vector<ClonePair> pairs;
  std::unique_ptr<SceneObject> copy = copyTree(*this, original, map, pairs);
  // Values are copied in a second pass because a field may refer to something later in the tree: a
  // root component pointing at the last child needs that child's copy in the map.
  for (const ClonePair& p : pairs) {
    // Written straight to the flag, so no lifecycle step runs yet.
    p.to->enabled_ = p.from->enabled();
    p.type->forEachField([&](const FieldInfo& f) { f.copy(*p.from, *p.to, map); });
  }
  const Vec3 worldPos = original.transform().position();
  const Quaternion worldRot = original.transform().rotation();
  SceneObject* raw = copy.get();
  // Attach inactive so that the lifecycle runs once, after placement.
  const bool active = raw->activeSelf_;
  raw->activeSelf_ = false;
  raw->refreshActiveInHierarchy();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    raw->refreshActiveInHierarchy();
  } else {
    activeScene().adoptRoot(std::move(copy));
  }
  // Only position and rotation are restored in world terms. The scale stays local: an original
  // with local scale 2 gives a copy with local scale 2 under any parent.
  if (keepWorld) {
    raw->transform().setPosition(worldPos);
    raw->transform().setRotation(worldRot);
  }
  if (activate) {
    raw->setActive(active);
  }
  return raw;
}

SceneObject* Engine::findObject(std::string_view name) const {
  SceneObject* found = nullptr;
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    // An inactive object hides its whole subtree, even children whose own flag is set. The test of
    // found cuts the remaining visits short, as forEachRoot() cannot stop early.
    if (found || o.doomed_ || !o.activeSelf_) return;
    if (o.name_ == name) {
      found = &o;
      return;
    }
    for (const auto& c : o.children_) visit(*c);
  };
  forEachRoot([&](SceneObject& r) { visit(r); });
  return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  // The same depth-first walk as findObject(): a parent is matched before its children, and loaded
  // scenes come before the persistent one.
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    if (found || o.doomed_ || !o.activeSelf_) return;
    if (o.tag_ == tag) {
      found = &o;
      return;
    }
    for (const auto& c : o.children_) visit(*c);
  };
  forEachRoot([&](SceneObject& r) { visit(r); });
  return found;
}

SceneObject* Engine::findByPath(std::string_view path) const {
  // A loaded scene wins over the persistent one when both have an object at this path.
  for (const auto& s : scenes_) {
    if (SceneObject* o = s->findByPath(path)) return o;
  }
  return persistent_->findByPath(path);
}

void Engine::makePersistent(SceneObject& o) {
  // Scenes hand over roots only, so a child is first cut loose from its parent, and its scene is
  // read after that.
  if (o.parent_) o.setParent(nullptr, true);
  Scene* home = o.scene_;
  if (!home || home == persistent_.get()) return;
  persistent_->adoptRoot(home->releaseRoot(o));
}

// ---------------------------------------------------------------------------------------
// Scenes

Scene& Engine::activeScene() {
  // Makes an empty scene on demand, so objects can be created before any scene has been loaded.
  if (scenes_.empty()) {
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    scenes_.back()->setLoaded(true);
  }
  return *scenes_.back();
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

void Engine::unloadAll() {
  for (auto& s : scenes_) {
    for (const auto& r : s->roots()) {
      // Doomed roots are already in the queue, and the flush below takes them too.
      if (!r->doomed_) {
        markDoomed(*r);
        doomedObjects_.push_back(r->handle());
      }
    }
  }
  flushDestroyed();
  // The scenes are dropped only after the flush, so onDestroy steps can still use them.
  scenes_.clear();
}

void Engine::replaceScenes(std::unique_ptr<Scene> scene) {
  unloadAll();
  Scene& s = *scenes_.emplace_back(std::move(scene));
  s.setLoaded(true);
  std::vector<Handle<SceneObject>> roots;
  // Handles to the roots are collected first, because a step may add roots, destroy them or move
  // them to the persistent scene while the loop below runs.
  for (const auto& r : s.roots()) roots.push_back(r->handle());
  for (auto& h : roots) {
    if (SceneObject* r = h.get(); r && r->activeInHierarchy()) activateSubtree(*r);
  }
}

}  // namespace engine
