#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine {

// The engine's services are held by pointer, so that this header, which most of the engine
// and the game include, does not bring theirs along: include the header of the one you use.
class AppConfig;
class AppLifecycle;
class AssetCache;
class MainThreadQueue;
class Random;
class Resources;
class SceneManager;
class SettingsStore;
class TypeRegistry;

/// How to build an engine. Tests give a temporary data folder and keep the simulated
/// clock; the window build passes a WallClock.
struct EngineDesc {
  std::filesystem::path assetRoot = "assets";
  /// The user's data folder; the settings file lives in it.
  std::filesystem::path dataDir;
  std::optional<std::uint64_t> seed;
  std::unique_ptr<Clock> clock;  // null: a SimulatedClock at 1/60 s
  bool loadBuildList = true;
  /// Sinks attached, at this level, before anything else runs, so that the engine's own
  /// start-up (settings, build list) is logged.
  std::vector<std::shared_ptr<LogSink>> logSinks;
  LogLevel logLevel = LogLevel::Debug;
};

/// Points in the frame where engine rooms (input, physics, UI, tweens, rendering) do
/// their part, in the order the frame runs them.
enum class FramePhase {
  Input,              // after the main-thread queue, before first frames
  PhysicsSimulation,  // each physics step, after the components' physics steps
  PointerEvents,      // after physics: UI elements, then colliders
  Tweens,             // after routines and scheduled calls
  Render,             // after late steps: cameras, canvas, GUI pass
  EndOfFrame,         // after destruction and scene loads
  Paused,             // in place of the rest of a frame while the game is paused on screen
};

/// The engine: owns the scenes and their objects, the clock, the services and the frame.
/// One per run; tests make one per test.
class Engine {
 public:
  explicit Engine(EngineDesc desc = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  Random& random() { return *random_; }
  const Time& time() const { return time_; }
  SettingsStore& settings() { return *settings_; }
  Resources& resources() { return *resources_; }
  AppConfig& config() { return *config_; }
  TypeRegistry& types() { return *types_; }
  AssetCache& assets() { return *assets_; }
  RoutineScheduler& routines() { return routines_; }
  MainThreadQueue& mainThread() { return *mainThread_; }
  /// The app's life on the device: the platform reports the background, the frame pauses.
  AppLifecycle& lifecycle() { return *lifecycle_; }
  /// The screen's size in pixels; always there (1280 x 720 until a window or a test sets it).
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  /// Engine rooms install themselves as services and hook into the frame.
  template <class T>
  T& addService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[typeid(T)] = service.get();
    serviceOwners_.push_back(std::shared_ptr<void>(std::move(service)));
    return ref;
  }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  void addFrameHook(FramePhase phase, std::function<void()> hook);

  // The frame.
  /// Runs one whole frame; while the game stands still, only a pause step (see
  /// suspendedStep).
  void step();
  /// Clock time at the start of the last step run, pause steps included (0 before the
  /// first); equal to game time while the game has never stood still.
  Ticks clockTicks() const { return clockTicks_; }
  std::uint64_t stepCount() const { return steps_; }
  /// Clock time at which the coming step starts.
  Ticks nextClockTicks() const { return steps_ == 0 ? 0 : clockTicks_ + lastClockSpan_; }
  void runFrames(int frames);
  /// Runs frames until time() reads seconds more than now (or a quit was asked for): the
  /// last frame run is the first whose time reaches it. On a new engine, which reads 0, the
  /// first frame (at 0) runs as well. Steps while the game stands still count on the
  /// clock (clockTicks()), so a game paused for good still ends the run.
  void runFor(double seconds);
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Tells every live component that the app is quitting, then ends the app's lifecycle.
  /// The runner calls it once.
  void notifyAppQuit();
  /// Runs the GUI pass of every live component; the render room calls it once a frame.
  void runGuiPass();

  // Objects.
  /// A new active, parentless object in the active scene (or under parent).
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  /// Copies original's subtree with its components' registered values. References inside
  /// the subtree point into the copy. keepWorld keeps the world placement under parent.
  SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                           bool keepWorld = true);
  /// The same, but the copy is left inactive whatever the original's flag, so that the
  /// caller can change it (remove a component, say) before any of its steps run.
  SceneObject* instantiateInactive(const SceneObject& original, SceneObject* parent = nullptr,
                                   bool keepWorld = true);
  void destroy(SceneObject& object);
  /// A fresh, ever larger number for Transform::hierarchyStamp.
  std::uint64_t nextTransformStamp() { return ++transformStamps_; }
  void destroy(Component& component);

  /// The first active object with that name, in the loaded scenes and the persistent ones.
  SceneObject* findObject(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  /// Any object (active or not) at a path "Root/Child/..." from a root of a loaded scene.
  SceneObject* findByPath(std::string_view path) const;
  /// The first component of type T on an active object of the loaded scenes.
  template <class T>
  T* findFirst() const {
    T* found = nullptr;
    forEachRoot([&](SceneObject& r) {
      if (!found) found = r.getComponentInChildren<T>(false);
    });
    return found;
  }

  // Scenes.
  Scene& activeScene();
  /// Scenes in load order; the persistent scene is not among them.
  std::vector<Scene*> loadedScenes() const;
  Scene& persistentScene() { return *persistent_; }
  /// The build list, scene loads and the scene-loaded notification.
  SceneManager& sceneManager() { return *sceneManager_; }
  /// True while step() runs a frame.
  bool inFrame() const { return inFrame_; }

  /// Visits the roots of the loaded scenes, then the persistent ones.
  template <class Fn>
  void forEachRoot(Fn&& fn) const {
    for (const auto& s : scenes_) {
      for (const auto& r : s->roots()) fn(*r);
    }
    for (const auto& r : persistent_->roots()) fn(*r);
  }

  /// Runs a component step, logging an exception as the end of that step alone.
  template <class Fn>
  void runGuarded(const Component& c, const char* step, Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      reportComponentError(c, step, e.what());
    } catch (...) {
      reportComponentError(c, step, "unknown exception");
    }
  }
  void reportComponentError(const Component& c, const char* step, std::string_view what);

 private:
  friend class SceneObject;
  friend class Component;

  SceneObject* instantiate(const SceneObject& original, SceneObject* parent, bool keepWorld,
                           bool activate);

  // Lifecycle, driven by activation, enabling, adding and destroying.
  void componentAttached(Component& c);
  void activateSubtree(SceneObject& root);
  void deactivateSubtree(SceneObject& root);
  struct SubtreeSnapshot;
  SubtreeSnapshot& takeSnapshot(SceneObject& root);
  void enableLive(Component& c);
  void disableLive(Component& c);
  void createIfNeeded(Component& c);
  void markDoomed(SceneObject& o);
  void markDoomed(Component& c);
  void flushDestroyed();
  void teardown(SceneObject& o);
  void freeObject(SceneObject& o);
  void runPendingStarts();
  template <class Fn>
  void forEachLive(const char* step, Fn&& fn);
  void compactLive();
  void runHooks(FramePhase phase);
  void drainMainThreadQueue();
  /// A step while the game stands still: the clock's span is counted as time away, worker
  /// results still land and the platform's events are read (they bring the game back);
  /// game time, the frame count and everything that runs on them stand still. Paused on
  /// screen (not in the background), the Paused hooks draw the screen.
  void suspendedStep();
  /// Counts the clock's span of a step.
  Ticks takeClockSpan();
  void replaceScenes(std::unique_ptr<Scene> scene);
  void unloadAll();
  void makePersistent(SceneObject& o);

  Log log_;
  std::unique_ptr<Random> random_;
  Time time_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<AppConfig> config_;
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<AssetCache> assets_;
  RoutineScheduler routines_;
  std::unique_ptr<MainThreadQueue> mainThread_;
  std::unique_ptr<AppLifecycle> lifecycle_;
  Screen screen_;
  std::map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> serviceOwners_;
  std::map<FramePhase, std::vector<std::function<void()>>> hooks_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<SceneManager> sceneManager_;

  std::vector<Component*> live_;
  std::size_t liveHoles_ = 0;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<SceneObject>> doomedObjects_;
  std::vector<Handle<Component>> doomedComponents_;
  std::vector<Handle<SceneObject>> spareObjects_;
  std::uint64_t transformStamps_ = 0;
  std::vector<Handle<Component>> spareComponents_;
  // (De)activation walks a snapshot of the subtree; one per nesting level, kept for reuse.
  std::vector<std::unique_ptr<SubtreeSnapshot>> snapshots_;
  std::size_t snapshotsInUse_ = 0;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  Ticks clockTicks_ = 0;
  Ticks lastClockSpan_ = 0;
  std::uint64_t steps_ = 0;
};

}  // namespace engine
