#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/field_codec.h"
#include "engine/core/handle.h"

namespace engine {

class Component;
class Log;

/// An ordered list of calls to named operations of components, set in scene data, plus
/// listeners added from code. Invoking runs every call in order; a call that fails
/// (target gone, operation throws) is logged and the rest still run.
class SceneEvent {
 public:
  struct Call {
    Handle<Component> target;
    std::string operation;
    Argument argument;
  };

  void addCall(Call call) { calls_.push_back(std::move(call)); }
  /// A listener added from code; it lives as long as owner (null: as long as the event).
  void addListener(const EngineObject* owner, std::function<void()> fn);
  void removeAllListeners() { listeners_.clear(); }
  const std::vector<Call>& calls() const { return calls_; }
  bool empty() const { return calls_.empty() && listeners_.empty(); }

  void invoke(Log& log) const;

 private:
  friend struct FieldCodec<SceneEvent>;
  struct Listener {
    bool owned;
    std::weak_ptr<const void> owner;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  std::vector<Listener> listeners_;
};

/// Scene data: [{"target": "Path/To/Object", "component": "Type" (optional),
/// "operation": "name", "argument": value (optional)}].
template <>
struct FieldCodec<SceneEvent> {
  static void read(const Json& j, SceneEvent& out, ReadContext& ctx);
  static void write(const SceneEvent& v, Json& out);
  static void copy(const SceneEvent& s, SceneEvent& d, const CloneMap& m);
};

}  // namespace engine
