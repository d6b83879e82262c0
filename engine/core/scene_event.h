#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/field_codec.h"
#include "engine/core/handle.h"
#include "engine/core/owner_life.h"

namespace engine {

class Component;
class Engine;
class Log;

/// An ordered list of calls to named operations of components, set in scene data, plus
/// listeners added from code. Invoking runs every call in order; a call that fails
/// (target gone, operation throws, nothing answers) is logged and the rest still run.
class SceneEvent {
 public:
  struct Call {
    /// Resolved when the scene is built; empty for the calls found when they run.
    Handle<Component> target;
    std::string operation;
    Argument argument;
    /// Found when the call runs: the first active object of this name in the loaded and
    /// persistent scenes (objects that other scenes or code created, "[TouchHandler]").
    std::string targetName = {};
    /// Found when the call runs: the first component of this registered type (derived
    /// types included) on an active object.
    std::string targetType = {};
    /// With targetName: only components of this registered type answer.
    std::string componentType = {};

    bool foundWhenRun() const { return !targetName.empty() || !targetType.empty(); }
  };

  void addCall(Call call) { calls_.push_back(std::move(call)); }
  /// A listener added from code; it lives as long as owner (see OwnerLife; null: as long as
  /// the event).
  void addListener(const EngineObject* owner, std::function<void()> fn);
  void removeAllListeners() { listeners_.clear(); }
  const std::vector<Call>& calls() const { return calls_; }
  bool empty() const { return calls_.empty() && listeners_.empty(); }

  /// Runs the calls and listeners; calls found when they run need invoke(Engine&) and are
  /// logged as skipped here.
  void invoke(Log& log) const;
  /// The same, finding the calls' targets by name or type in this engine first.
  void invoke(Engine& engine) const;

 private:
  friend struct FieldCodec<SceneEvent>;
  struct Listener {
    OwnerLife owner;
    std::function<void()> fn;
  };
  void run(Log& log, Engine* engine) const;
  std::vector<Call> calls_;
  std::vector<Listener> listeners_;
};

/// Scene data: [{"target": "Path/To/Object", "component": "Type" (optional),
/// "operation": "name", "argument": value (optional)}]. In place of "target", a call may
/// name "targetName" (an object found by name when the call runs) or "targetType" (the
/// first component of that type found when the call runs).
template <>
struct FieldCodec<SceneEvent> {
  static void read(const Json& j, SceneEvent& out, ReadContext& ctx);
  static void write(const SceneEvent& v, Json& out);
  static void copy(const SceneEvent& s, SceneEvent& d, const CloneMap& m);
};

}  // namespace engine
