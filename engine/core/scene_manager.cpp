/*
 * Turns requests to load a scene into one waiting slot and, once the frame is right, into an
 * installed scene. A name or index is checked against the build list first, then request() fills
 * the slot and applyPendingLoad() empties it: it reads the scene's JSON, has SceneBuilder build it
 * and passes the result to install(), which swaps it in and then emits the notification.
 * loadSceneNow() drives that same path at once, while loadSceneFromJson() bypasses both the build
 * list and the slot.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/json_reader.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene_builder.h"

namespace engine {

namespace {

std::string describe(std::string_view name, bool background) {
  return std::string(background ? "loadSceneAsync(\"" : "loadScene(\"") + std::string(name) + "\")";
}

}  // namespace

SceneManager::SceneManager(Engine& engine, SceneInstaller install)
    : engine_(engine), install_(std::move(install)) {}

void SceneManager::readBuildList() {
  Resources& resources = engine_.resources();
  static constexpr std::string_view kJson[] = {".json"};
  const std::string file = resources.describe("build.json");
  const std::optional<std::string> text = resources.loadText("build", kJson);
  if (!text) {
    engine_.log().warning("No build list at \"" + file + "\": scenes can only be loaded from data");
    return;
  }
  try {
    std::string parseError;
    const std::optional<Json> parsed = parseJson(*text, parseError);
    if (!parsed) throw std::runtime_error("it " + parseError);
    const Json& j = *parsed;
    std::vector<std::string> names;
    // contains() has to come before the lookup, because operator[] on a const JSON object may not
    // be used with an absent key.
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
      throw std::runtime_error("expected {\"scenes\": [\"Name\", ...]}");
    }
    for (const auto& n : j["scenes"]) {
      if (!n.is_string()) throw std::runtime_error("every scene in \"scenes\" must be a name");
      names.push_back(n.get<std::string>());
    }
    // Assigned only after every entry has passed, so a refusal halfway through leaves the previous
    // list untouched.
    buildList_ = std::move(names);
  } catch (const std::exception& e) {
    engine_.log().error("Build list \"" + file + "\" refused: " + e.what());
  }
}

// Linear search; a name listed twice resolves to its first position.
int SceneManager::buildIndexOf(std::string_view sceneName) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == sceneName) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> SceneManager::sceneNameFor(int buildIndex) const {
  // Negative indices are ruled out before the cast to size_t, which would turn them into huge
  // ones.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return std::nullopt;
  return buildList_[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::logNotInBuildList(std::string_view name) const {
  engine_.log().error("Scene \"" + std::string(name) +
                      "\" cannot be loaded: it is not in the build list (add it to "
                      "assets/build.json)");
}

void SceneManager::logNoBuildIndex(int buildIndex) const {
  engine_.log().error("Scene with build index " + std::to_string(buildIndex) +
                      " cannot be loaded: the build list has " + std::to_string(buildList_.size()) +
                      " scenes");
}

void SceneManager::request(PendingLoad load) {
  if (pending_) {
    // The last request wins; the one it overtakes is told, never dropped unheard.
    const std::string later = describe(load.name, load.operation != nullptr);
    if (pending_->operation) {
      engine_.log().warning("The background load of scene \"" + pending_->name +
                            "\" is cancelled: " + later +
                            " was asked before it finished (the last load asked wins)");
      // Cancel before the slot is overwritten: the caller may still be polling this operation, and
      // nothing else would finish it.
      pending_->operation->cancel();
    } else {
      engine_.log().warning("Scene \"" + pending_->name + "\" will not be loaded: " + later +
                            " was asked before the end of the frame (the last load asked "
                            "wins)");
    }
  }
  pending_ = std::move(load);
}

bool SceneManager::loadScene(std::string_view name) {
  const int index = buildIndexOf(name);
  if (index < 0) {
    logNotInBuildList(name);
    return false;
  }
  // Frame 0 is never ahead of the frame count, so the next applyPendingLoad() takes this load.
  request(PendingLoad{std::string(name), index, nullptr, 0});
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  const auto name = sceneNameFor(buildIndex);
  if (!name) {
    logNoBuildIndex(buildIndex);
    return false;
  }
  return loadScene(*name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>(std::string(name));
  const int index = buildIndexOf(name);
  if (index < 0) {
    logNotInBuildList(name);
    // The caller gets a finished operation rather than null, so code that polls isDone() needs no
    // special case.
    op->finish(false);
    return op;
  }
  op->markStarted();
  // Never inside the frame that asked: the load lands at the end of the frame after it.
  const std::uint64_t askingFrame = engine_.time().frameCount() + (engine_.inFrame() ? 0 : 1);
  // Asked inside frame 10, the load may land from frame 11; asked between frames with the count at
  // 10, the asking frame counts as 11 and the load waits for 12.
  request(PendingLoad{std::string(name), index, op, askingFrame + 1});
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
  const auto name = sceneNameFor(buildIndex);
  if (!name) {
    logNoBuildIndex(buildIndex);
    auto op = std::make_shared<SceneLoadOperation>("");
    op->finish(false);
    return op;
  }
  return loadSceneAsync(*name);
}

void SceneManager::applyPendingLoad() {
  if (!pending_ || pending_->notBeforeFrame > engine_.time().frameCount()) return;
  PendingLoad load = std::move(*pending_);
  // The slot is emptied before anything is built, so a load requested by a creation step or a
  // scene-loaded listener waits as a new request instead of overtaking this one or being wiped
  // afterwards.
  pending_.reset();
  Resources& resources = engine_.resources();
  const std::string file = "scenes/" + load.name;
  static constexpr std::string_view kJson[] = {".json"};
  const std::string path = resources.describe(file + ".json");
  bool ok = false;
  if (auto text = resources.loadText(file, kJson)) {
    // A null scene means the build failed; nothing is installed and the operation finishes as
    // failed.
    auto scene = SceneBuilder(engine_).buildFromText(*text, load.name, load.buildIndex, path);
    if (scene) {
      install(std::move(scene));
      ok = true;
    }
  } else {
    engine_.log().error("Scene \"" + load.name + "\" is in the build list but \"" + path +
                        "\" cannot be read; the current scene stays");
  }
  // Runs on failure too, so polling ends. It comes after install(), so scene-loaded listeners
  // still see the operation as not done.
  if (load.operation) load.operation->finish(ok);
}

bool SceneManager::loadSceneNow(std::string_view name) {
  if (engine_.inFrame()) {
    engine_.log().error("loadSceneNow is for starting a run; inside a frame use loadScene");
    return false;
  }
  if (!loadScene(name)) return false;
  pending_->notBeforeFrame = 0;
  const auto op = std::make_shared<SceneLoadOperation>(std::string(name));
  // applyPendingLoad() returns nothing, so an operation is attached just to carry the outcome
  // back. The slot is certain to be filled here, since loadScene() returned true.
  pending_->operation = op;
  applyPendingLoad();
  return op->succeeded();
}

bool SceneManager::loadSceneFromJson(const Json& data, std::string name, int buildIndex) {
  // The name also stands in for the file path, as there is no file. A load already waiting in the
  // slot stays there and will later replace this scene.
  auto scene = SceneBuilder(engine_).build(data, name, buildIndex, name);
  if (!scene) return false;
  install(std::move(scene));
  return true;
}

void SceneManager::install(std::unique_ptr<Scene> scene) {
  // The reference is taken before the move empties the pointer; the installer must keep the scene
  // alive for the emit below.
  Scene& s = *scene;
  install_(std::move(scene));
  sceneLoaded_.emit(engine_.log(), "scene-loaded listener", s);
}

}  // namespace engine
