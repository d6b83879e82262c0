/*
 * Runs the calls and listeners of a scene event, and reads, writes and copies its calls as scene
 * data. A call given by path is bound to a component through a deferred reference, once the
 * scene's objects exist; a call given by object name or type keeps only the names and is looked up
 * again at each invoke. Both kinds meet in run, which goes through the calls first and the
 * listeners after them. Arguments are matched to operations while reading where the type is known,
 * and otherwise when the call runs. Listeners exist only in code, so the codec neither writes nor
 * copies them.
 */
#include "engine/core/scene_event.h"

#include "engine/core/engine.h"
#include "engine/core/report_error.h"
#include "engine/core/type_registry.h"

namespace engine {

// An entry whose owner is gone is not erased: run passes over it, and it stays in the list until
// the listeners are cleared or the event is reassigned.
void SceneEvent::addListener(const EngineObject* owner, std::function<void()> fn) {
  Listener l{{}, std::move(fn)};
  if (owner) l.owner = OwnerLife(*owner);
  listeners_.push_back(std::move(l));
}

namespace {

/// Whether a component of type `t` can run `operation` with `argument`.
bool answers(const TypeInfo& t, const SceneEvent::Call& call, const TypeInfo* wanted) {
  if (wanted && !t.isA(*wanted)) return false;
  const OperationInfo* op = t.findOperation(call.operation);
  if (!op) return false;
  // Widening goes one way: a call with argument 3 fits a Float operation, but one with 3.5 does
  // not fit an Int operation. A call without an argument has to match the operation's argument
  // type as well.
  const ArgumentType given = argumentTypeOf(call.argument);
  return given == op->argument ||
         (op->argument == ArgumentType::Float && given == ArgumentType::Int);
}

Component* answeringComponent(const SceneObject& o, const SceneEvent::Call& call,
                              const TypeRegistry& types, const TypeInfo* wanted) {
  // Component order decides when several could answer. A component whose argument type does not
  // fit is passed over here, not reported.
  for (const auto& c : o.components()) {
    if (c->isDoomed()) continue;
    const TypeInfo* t = types.typeOf(*c);
    if (t && answers(*t, call, wanted)) return c.get();
  }
  return nullptr;
}

// Looks up the target of a call that is found when run, by type across the roots or by name on a
// single object. It returns null with the reason in `why`, which the caller puts into its log
// line; `why` is left alone on success.
Component* findCallTarget(Engine& engine, const SceneEvent::Call& call, std::string& why) {
  const TypeRegistry& types = engine.types();
  if (!call.targetType.empty()) {
    const TypeInfo* wanted = types.find(call.targetType);
    if (!wanted) {
      why = "no component type \"" + call.targetType + "\" is registered";
      return nullptr;
    }
    Component* found = nullptr;
    engine.forEachRoot([&](SceneObject& root) {
      // A return inside the lambda ends only the visit to one root, so this test makes the
      // remaining roots pass quickly and keeps the first match.
      if (found) return;
      for (Component* c : root.getComponentsInChildren<Component>(false)) {
        if (c->isDoomed()) continue;
        const TypeInfo* t = types.typeOf(*c);
        if (t && answers(*t, call, wanted)) {
          found = c;
          return;
        }
      }
    });
    if (!found) why = "no active " + call.targetType + " with that operation is loaded";
    return found;
  }
  const TypeInfo* wanted = nullptr;
  if (!call.componentType.empty()) {
    wanted = types.find(call.componentType);
    if (!wanted) {
      why = "no component type \"" + call.componentType + "\" is registered";
      return nullptr;
    }
  }
  // Only the one object that findObject gives is considered. If none of its components answers,
  // another object of the same name is not tried.
  SceneObject* o = engine.findObject(call.targetName);
  if (!o) {
    why = "no active object is named \"" + call.targetName + "\"";
    return nullptr;
  }
  Component* c = answeringComponent(*o, call, types, wanted);
  if (!c) why = "no component on \"" + o->path() + "\" answers it";
  return c;
}

// Tests targetType first, as findCallTarget does, so that the log names what was really searched
// for.
std::string describeLateTarget(const SceneEvent::Call& call) {
  return call.targetType.empty() ? "the object \"" + call.targetName + "\""
                                 : "a " + call.targetType;
}

}  // namespace

void SceneEvent::invoke(Log& log) const {
  run(log, nullptr);
}

void SceneEvent::invoke(Engine& engine) const {
  run(engine.log(), &engine);
}

void SceneEvent::run(Log& log, Engine* engine) const {
  // Copies: a call may change this event (a listener added, the owner destroyed).
  const std::vector<Call> calls = calls_;
  for (const Call& call : calls) {
    Component* target = call.target.get();
    if (call.foundWhenRun()) {
      // The engine is null when the event was invoked with only a log. Calls bound by path still
      // run then, because they reach the engine through their target.
      if (!engine) {
        log.error("Scene event call \"" + call.operation + "\" to " + describeLateTarget(call) +
                  " skipped: its invoker gave no engine to find it in; invoke the event with "
                  "the engine");
        continue;
      }
      std::string why;
      // The result is not stored in the call, so each invoke searches afresh and can reach an
      // object created since the last one.
      target = findCallTarget(*engine, call, why);
      if (!target) {
        log.error("Scene event call \"" + call.operation + "\" to " + describeLateTarget(call) +
                  " found nothing to answer: " + why +
                  "; create that object before the call, or fix the name");
        continue;
      }
    } else if (!target || target->isDoomed()) {
      log.error("Scene event call \"" + call.operation +
                "\" skipped: its target was destroyed or never set");
      continue;
    }
    target->engine().runGuarded(*target, call.operation.c_str(), [&] {
      // A false return becomes an exception so that a missing or unfit operation takes the same
      // guarded route as an operation that throws, and the next call still runs.
      if (!target->engine().types().callOperation(*target, call.operation, call.argument)) {
        throw std::invalid_argument("no operation \"" + call.operation + "\" on " +
                                    target->typeName());
      }
    });
  }
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) {
    // Tested right before each listener rather than once up front, because an earlier listener may
    // have ended this one's owner.
    if (l.owner.gone()) continue;
    guardedCall(log, "scene event listener", l.fn);
  }
}

namespace {

/// How a type's operation meets a call's argument.
enum class ArgumentFit { NoOperation, Mismatch, Fits };

/// The one check of a call's argument against a type's operation: on a fit an integer
/// given to a float operation is widened; otherwise `why` says what is wrong.
ArgumentFit fitArgument(const TypeInfo& t, SceneEvent::Call& call, std::string& why) {
  const OperationInfo* op = t.findOperation(call.operation);
  if (!op) {
    why = t.name + " has no operation \"" + call.operation + "\"";
    return ArgumentFit::NoOperation;
  }
  const ArgumentType given = argumentTypeOf(call.argument);
  const bool widens = op->argument == ArgumentType::Float && given == ArgumentType::Int;
  if (given != op->argument && !widens) {
    why = "operation \"" + call.operation + "\" of " + t.name + " takes " +
          argumentTypeName(op->argument) + ", the call gives " + argumentTypeName(given);
    return ArgumentFit::Mismatch;
  }
  // This changes the caller's call: an argument of 3 is stored as 3.0f from here on. It happens
  // only on a fit, so a refused call keeps its argument as given.
  if (widens) call.argument = static_cast<float>(std::get<int>(call.argument));
  return ArgumentFit::Fits;
}

/// The call's keys: only known ones, exactly one way to name the target, non-empty names
/// and an operation.
void checkCallKeys(const Json& c, ReadContext& ctx) {
  // This check comes before the other readers because they rely on it: they index "operation" and
  // take the target names as strings without testing again.
  if (!c.is_object()) ctx.fail("expected {\"target\", \"operation\", \"argument\"}");
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (it.key() != "target" && it.key() != "targetName" && it.key() != "targetType" &&
        it.key() != "component" && it.key() != "operation" && it.key() != "argument") {
      ctx.push(it.key());
      ctx.fail("unknown key \"" + it.key() +
               "\"; a call has target (or targetName, or targetType), component, "
               "operation and argument");
    }
  }
  // Counts keys that are present, whatever their values: "target" beside "targetType" gives 2 and
  // a call with none gives 0, and both are refused.
  const int targets = static_cast<int>(c.contains("target")) +
                      static_cast<int>(c.contains("targetName")) +
                      static_cast<int>(c.contains("targetType"));
  if (targets != 1) {
    ctx.fail(
        "a call needs exactly one of \"target\" (the path of an object of this scene), "
        "\"targetName\" (an object's name, found when the call runs) or \"targetType\" "
        "(a component type, found when the call runs)");
  }
  for (const char* key : {"target", "targetName", "targetType", "component"}) {
    if (!c.contains(key)) continue;
    ctx.at(key, [&] {
      if (ctx.readString(c[key]).empty()) {
        ctx.fail(std::string("\"") + key + "\" is the non-empty name of what to call");
      }
    });
  }
  if (!c.contains("operation") || !c["operation"].is_string()) {
    ctx.fail("a call needs \"operation\": the name of the operation to run");
  }
}

void readArgument(const Json& c, SceneEvent::Call& call, ReadContext& ctx) {
  auto a = c.find("argument");
  // A missing argument and an explicit null mean the same: call.argument stays as it was.
  if (a == c.end()) return;
  ctx.at("argument", [&] {
    if (a->is_boolean()) {
      call.argument = a->get<bool>();
    } else if (a->is_number_integer()) {
      // Integers have to be tested before numbers, since is_number is true for them too. Otherwise
      // 3 would be read as a float and no longer fit an Int operation.
      call.argument = ctx.readInteger<int>(*a);
    } else if (a->is_number()) {
      call.argument = ctx.readFloat(*a);
    } else if (a->is_string()) {
      call.argument = ctx.readString(*a);
    } else if (!a->is_null()) {
      ctx.fail("an argument is a bool, an integer, a number or a string, not " +
               describeJsonType(*a));
    }
  });
}

/// A target found when the call runs (by name or by type): what answers is found later;
/// what it must be able to do is checked now.
void readLateTarget(const Json& c, SceneEvent::Call& call, const std::string& componentType,
                    ReadContext& ctx) {
  call.targetName = c.value("targetName", "");
  call.targetType = c.value("targetType", "");
  call.componentType = componentType;
  const std::string typeName = call.targetType.empty() ? componentType : call.targetType;
  // With only an object name there is no type to check against yet, so a wrong operation or
  // argument shows up when the call runs.
  if (typeName.empty()) return;
  const TypeInfo* t = ctx.types().find(typeName);
  // fail must not return here, as t is dereferenced next.
  if (!t) ctx.fail("unknown component type \"" + typeName + "\"");
  std::string why;
  // The check is made on the named type itself, so an operation that only a derived type offers is
  // refused even though targetType accepts derived types. On a fit it also widens an integer
  // argument.
  if (fitArgument(*t, call, why) != ArgumentFit::Fits) ctx.fail(why);
}

/// A target given by path: resolved once the whole scene is read, on the first component of
/// the object (of componentType, when given) that has the operation.
void deferPathTarget(const std::string& path, SceneEvent::Call& call,
                     const std::string& componentType, ReadContext& ctx) {
  const TypeRegistry& types = ctx.types();
  // The deferred function writes through this pointer after the read has finished, so the event's
  // list of calls must not be resized or cleared before the references are resolved.
  SceneEvent::Call* slot = &call;
  // The JSON pointer is captured by value because the context will have moved on by the time this
  // runs; the type registry is captured by reference and has to live until then.
  ctx.deferReference(path, [slot, componentType, pointer = ctx.pointer(), &types](SceneObject* o) {
    for (const auto& comp : o->components()) {
      const TypeInfo* t = types.typeOf(*comp);
      if (!t) continue;
      if (!componentType.empty()) {
        const TypeInfo* wanted = types.find(componentType);
        if (!wanted)
          throw SceneDataError(pointer, "unknown component type \"" + componentType + "\"");
        if (!t->isA(*wanted)) continue;
      }
      std::string why;
      const ArgumentFit fit = fitArgument(*t, *slot, why);
      if (fit == ArgumentFit::NoOperation) continue;
      // A component without the operation is passed over, but the first one that has it with
      // another argument type refuses the scene, even if a later component would fit.
      if (fit == ArgumentFit::Mismatch) throw SceneDataError(pointer, why);
      slot->target = Handle<Component>(comp.get());
      return;
    }
    throw SceneDataError(pointer, "no component on \"" + o->path() + "\" has an operation \"" +
                                      slot->operation + "\"");
  });
}

void readCall(const Json& c, SceneEvent::Call& call, ReadContext& ctx) {
  checkCallKeys(c, ctx);
  ctx.at("operation", [&] { call.operation = ctx.readString(c["operation"]); });
  // The argument is read before either kind of target, because the fit check on the target
  // compares and may widen it.
  readArgument(c, call, ctx);
  std::string componentType;
  if (auto t = c.find("component"); t != c.end()) {
    ctx.at("component", [&] { componentType = ctx.readString(*t); });
  }
  if (c.contains("target")) {
    deferPathTarget(c["target"].get<std::string>(), call, componentType, ctx);
  } else {
    readLateTarget(c, call, componentType, ctx);
  }
}

}  // namespace

void FieldCodec<SceneEvent>::read(const Json& j, SceneEvent& out, ReadContext& ctx) {
  // Starts from an empty event, so reading drops earlier calls and also listeners added from code;
  // null data leaves it empty.
  out = SceneEvent();
  if (j.is_null()) return;
  if (!j.is_array()) ctx.fail("expected a list of calls, got " + describeJsonType(j));
  // The list gets its full size before the first call is read. Growing it call by call could move
  // the elements and leave the pointers held by deferred path targets dangling.
  out.calls_.resize(ctx.readListSize(j));
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.push(i);
    readCall(j[i], out.calls_[i], ctx);
    ctx.pop();
  }
}

void FieldCodec<SceneEvent>::write(const SceneEvent& v, Json& out) {
  out = Json::array();
  for (const auto& c : v.calls()) {
    Json jc;
    Component* t = c.target.get();
    if (!c.targetType.empty()) {
      jc["targetType"] = c.targetType;
    } else if (!c.targetName.empty()) {
      jc["targetName"] = c.targetName;
      if (!c.componentType.empty()) jc["component"] = c.componentType;
    } else {
      // The path is taken from the object as it is now, so a renamed or moved target is written
      // under its present path. The component type is written even if the data left it out, which
      // pins the choice to that type.
      jc["target"] = t ? Json(t->object().path()) : Json(nullptr);
      if (t) jc["component"] = t->typeName();
    }
    jc["operation"] = c.operation;
    std::visit(
        [&](const auto& a) {
          // A call without an argument gets no "argument" key. An integer widened while reading is
          // written as the float it became.
          if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
            jc["argument"] = a;
          }
        },
        c.argument);
    out.push_back(std::move(jc));
  }
}

// Operation, argument and late names are copied as they stand, and only the bound target goes
// through the clone map. The destination is emptied first, so it must not be the same event as the
// source, and the source's listeners are not carried over.
void FieldCodec<SceneEvent>::copy(const SceneEvent& s, SceneEvent& d, const CloneMap& m) {
  d = SceneEvent();
  for (const auto& c : s.calls()) {
    SceneEvent::Call copied = c;
    copied.target = Handle<Component>(m.remap(c.target.get()));
    d.addCall(std::move(copied));
  }
}

}  // namespace engine
