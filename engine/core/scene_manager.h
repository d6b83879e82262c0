#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_load_operation.h"
#include "engine/core/signal.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class Scene;

/// Which scenes the game may load and when a load lands: the build list (assets/build.json),
/// loads at the end of the frame and in the background, and the scene-loaded notification.
/// One request waits at a time; a later request overtakes it, and the overtaken one is
/// logged (a background one also finishes as cancelled), so no request goes unheard.
/// The engine owns it and swaps the scenes in; main thread only.
class SceneManager {
 public:
  /// Puts a built scene in place of the loaded ones, running its creation steps.
  using SceneInstaller = std::function<void(std::unique_ptr<Scene>)>;

  SceneManager(Engine& engine, SceneInstaller install);

  /// Reads assets/build.json; a missing or broken file is logged and leaves the list empty.
  void readBuildList();
  const std::vector<std::string>& buildList() const { return buildList_; }
  void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  /// -1 when the scene is not in the build list.
  int buildIndexOf(std::string_view sceneName) const;

  /// Replaces the loaded scenes at the end of this frame; false (and a log error) when the
  /// scene is not in the build list.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  /// The same, in the background: the operation's done flag turns true in a later frame. A
  /// scene that is not in the build list gives an operation that is already done and failed.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
  /// Loads a scene of the build list now; only between frames (the runner's first scene).
  bool loadSceneNow(std::string_view name);
  /// Replaces the loaded scenes now with one built from scene data (tests and tools).
  bool loadSceneFromJson(const nlohmann::json& data, std::string name, int buildIndex = -1);

  /// Sent once a new scene is in, after its creation steps.
  Signal<Scene&>& sceneLoaded() { return sceneLoaded_; }

  /// Applies the waiting load when its frame has come; the engine calls it at the end of
  /// every frame, after destruction.
  void applyPendingLoad();

 private:
  struct PendingLoad {
    std::string name;
    int buildIndex;
    std::shared_ptr<SceneLoadOperation> operation;  // null for a load at the end of the frame
    std::uint64_t notBeforeFrame;
  };

  void request(PendingLoad load);
  std::optional<std::string> sceneNameFor(int buildIndex) const;
  void logNotInBuildList(std::string_view name) const;
  void logNoBuildIndex(int buildIndex) const;
  void install(std::unique_ptr<Scene> scene);

  Engine& engine_;
  SceneInstaller install_;
  std::vector<std::string> buildList_;
  std::optional<PendingLoad> pending_;
  Signal<Scene&> sceneLoaded_;
};

}  // namespace engine
