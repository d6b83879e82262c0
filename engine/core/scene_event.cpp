#include "engine/core/scene_event.h"

#include "engine/core/engine.h"

namespace engine {

void SceneEvent::addListener(const EngineObject* owner, std::function<void()> fn) {
  Listener l{owner != nullptr, {}, std::move(fn)};
  if (owner) l.owner = owner->lifeToken();
  listeners_.push_back(std::move(l));
}

void SceneEvent::invoke(Log& log) const {
  // Copies: a call may change this event (a listener added, the owner destroyed).
  const std::vector<Call> calls = calls_;
  for (const Call& call : calls) {
    Component* target = call.target.get();
    if (!target || target->isDoomed()) {
      log.error("Scene event call \"" + call.operation +
                "\" skipped: its target was destroyed or never set");
      continue;
    }
    target->engine().runGuarded(*target, call.operation.c_str(), [&] {
      if (!target->engine().types().callOperation(*target, call.operation, call.argument)) {
        throw std::invalid_argument("no operation \"" + call.operation + "\" on " +
                                    target->typeName());
      }
    });
  }
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) {
    if (l.owned && l.owner.expired()) continue;
    guardedCall(log, "scene event listener", l.fn);
  }
}

void FieldCodec<SceneEvent>::read(const Json& j, SceneEvent& out, ReadContext& ctx) {
  out = SceneEvent();
  if (j.is_null()) return;
  if (!j.is_array()) ctx.fail("expected a list of calls, got " + describeJsonType(j));
  out.calls_.resize(ctx.readListSize(j));
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.push(i);
    const Json& c = j[i];
    if (!c.is_object()) ctx.fail("expected {\"target\", \"operation\", \"argument\"}");
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() != "target" && it.key() != "component" && it.key() != "operation" &&
          it.key() != "argument") {
        ctx.push(it.key());
        ctx.fail("unknown key \"" + it.key() +
                 "\"; a call has target, component, operation and argument");
      }
    }
    if (!c.contains("target") || !c["target"].is_string()) {
      ctx.fail("a call needs \"target\": the path of the object to call");
    }
    if (!c.contains("operation") || !c["operation"].is_string()) {
      ctx.fail("a call needs \"operation\": the name of the operation to run");
    }
    SceneEvent::Call& call = out.calls_[i];
    ctx.at("operation", [&] { call.operation = ctx.readString(c["operation"]); });
    if (auto a = c.find("argument"); a != c.end()) {
      ctx.at("argument", [&] {
        if (a->is_boolean()) {
          call.argument = a->get<bool>();
        } else if (a->is_number_integer()) {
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
    std::string componentType;
    if (auto t = c.find("component"); t != c.end()) {
      ctx.at("component", [&] { componentType = ctx.readString(*t); });
    }
    const TypeRegistry& types = ctx.types();
    const std::string pointer = ctx.pointer();
    SceneEvent::Call* slot = &call;
    ctx.deferReference(
        c["target"].get<std::string>(), [slot, componentType, pointer, &types](SceneObject* o) {
          for (const auto& comp : o->components()) {
            const TypeInfo* t = types.typeOf(*comp);
            if (!t) continue;
            if (!componentType.empty()) {
              const TypeInfo* wanted = types.find(componentType);
              if (!wanted)
                throw SceneDataError(pointer, "unknown component type \"" + componentType + "\"");
              if (!t->isA(*wanted)) continue;
            }
            const OperationInfo* op = t->findOperation(slot->operation);
            if (!op) continue;
            const ArgumentType given = argumentTypeOf(slot->argument);
            const bool fits = given == op->argument ||
                              (op->argument == ArgumentType::Float && given == ArgumentType::Int);
            if (!fits) {
              throw SceneDataError(pointer, "operation \"" + slot->operation + "\" of " + t->name +
                                                " takes " + argumentTypeName(op->argument) +
                                                ", the call gives " + argumentTypeName(given));
            }
            if (op->argument == ArgumentType::Float && given == ArgumentType::Int) {
              slot->argument = static_cast<float>(std::get<int>(slot->argument));
            }
            slot->target = Handle<Component>(comp.get());
            return;
          }
          throw SceneDataError(pointer, "no component on \"" + o->path() +
                                            "\" has an operation \"" + slot->operation + "\"");
        });
    ctx.pop();
  }
}

void FieldCodec<SceneEvent>::write(const SceneEvent& v, Json& out) {
  out = Json::array();
  for (const auto& c : v.calls()) {
    Json jc;
    Component* t = c.target.get();
    jc["target"] = t ? Json(t->object().path()) : Json(nullptr);
    if (t) jc["component"] = t->typeName();
    jc["operation"] = c.operation;
    std::visit(
        [&](const auto& a) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
            jc["argument"] = a;
          }
        },
        c.argument);
    out.push_back(std::move(jc));
  }
}

void FieldCodec<SceneEvent>::copy(const SceneEvent& s, SceneEvent& d, const CloneMap& m) {
  d = SceneEvent();
  for (const auto& c : s.calls()) {
    d.addCall({Handle<Component>(m.remap(c.target.get())), c.operation, c.argument});
  }
}

}  // namespace engine
