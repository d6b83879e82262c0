/*
 * Reads an AnimationClip from JSON, writes it back and copies it for cloned objects, and samples
 * its curves. Reading checks the shape of the data at once and fills in the curves and events, but
 * a curve's target object and component are bound later, in a callback handed to the read context.
 * The context's push and pop keep track of the JSON position that errors report, and the code
 * after each fail call relies on it not returning. Sampling depends on the key order that reading
 * establishes.
 */
#include "engine/tween/animation_clip.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// The fields a curve may name without a component. setTransformElement in the clip player matches
// the same three strings, so a name added here needs a branch there to have any effect.
const char* const kTransformFields[] = {"position", "rotation", "scale"};

bool isTransformField(std::string_view field) {
  return std::find(std::begin(kTransformFields), std::end(kTransformFields), field) !=
         std::end(kTransformFields);
}

// Makes a misspelt key an error instead of letting its value silently fall back to a default. The
// message lists the accepted keys, and the offending key is pushed first so that the reported
// position points at it.
void rejectUnknownKeys(const Json& j, std::initializer_list<std::string_view> known,
                       ReadContext& ctx, const char* what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    ctx.push(it.key());
    ctx.fail("unknown key \"" + it.key() + "\"; " + what + " has " + list);
  }
}

// A missing required key is reported at the enclosing object, since the key has no position of its
// own, while a value of the wrong type is reported at the key. A missing optional number reads as
// 0.
float readNumber(const Json& j, const char* key, ReadContext& ctx, bool required) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (required) ctx.fail(std::string("needs \"") + key + "\", a number of seconds");
    return 0;
  }
  if (!it->is_number()) {
    ctx.push(key);
    ctx.fail("expected a number, got " + describeJsonType(*it));
  }
  return it->get<float>();
}

// Fills in field, index and keys immediately and leaves object and component to the deferred
// callback. That callback writes through a pointer to this curve, so the curve must stay at the
// same address until it has run.
void readCurve(const Json& c, ClipCurve& curve, ReadContext& ctx) {
  if (!c.is_object()) ctx.fail("expected a curve {\"target\", \"field\", \"keys\"}");
  rejectUnknownKeys(c, {"target", "component", "field", "index", "keys"}, ctx, "a curve");
  if (!c.contains("target") || !c["target"].is_string())
    ctx.fail("a curve needs \"target\": the path of the animated object");
  if (!c.contains("field") || !c["field"].is_string())
    ctx.fail(
        "a curve needs \"field\": a float, vector or colour field, or position, "
        "rotation or scale");
  curve.field = c["field"].get<std::string>();
  if (auto it = c.find("index"); it != c.end()) {
    // The integer test comes first because get<int> would cut 1.5 down to 1. Index 3 is the fourth
    // element, a colour's alpha; without the key the index stays 0.
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 3) {
      ctx.push("index");
      ctx.fail("expected an element index from 0 to 3");
    }
    curve.index = it->get<int>();
  }
  auto keys = c.find("keys");
  if (keys == c.end() || !keys->is_array() || keys->empty())
    ctx.fail("a curve needs \"keys\": a list of [time, value] pairs");
  ctx.push("keys");
  for (std::size_t k = 0; k < keys->size(); ++k) {
    const Json& key = (*keys)[k];
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
      ctx.push(std::to_string(k));
      ctx.fail("expected a key [time, value] of two numbers");
    }
    curve.keys.push_back({key[0].get<float>(), key[1].get<float>()});
  }
  ctx.pop();
  // The data may list keys in any order, but sample searches them by time. A stable sort keeps
  // keys of equal time in file order, which allows a jump: with [0, 0], [1, 0], [1, 5], [2, 5] the
  // value is 0 just before time 1 and 5 from then on.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });

  const std::string componentType = c.value("component", "");
  // Without a component the field can be checked right here. With one, the check has to wait until
  // the target's actual component is known.
  if (componentType.empty() && !isTransformField(curve.field)) {
    ctx.push("field");
    ctx.fail("\"" + curve.field +
             "\" is not position, rotation or scale; name the \"component\" that has it");
  }
  ClipCurve* slot = &curve;
  const TypeRegistry& types = ctx.types();
  // The position is saved as text because the context will have moved on by the time the callback
  // reports an error.
  const std::string pointer = ctx.pointer();
  ctx.deferReference(c["target"].get<std::string>(), [slot, componentType, pointer,
                                                      &types](SceneObject* o) {
    slot->object = Handle<SceneObject>(o);
    if (componentType.empty()) return;
    const TypeInfo* wanted = types.find(componentType);
    if (!wanted) throw SceneDataError(pointer, "unknown component type \"" + componentType + "\"");
    // Binds the first component that is of the wanted type or derives from it. The field is looked
    // up on the component's actual type, so a field added by a derived type can be animated too.
    for (const auto& comp : o->components()) {
      const TypeInfo* t = types.typeOf(*comp);
      if (!t || !t->isA(*wanted)) continue;
      const FieldInfo* f = t->findField(slot->field);
      // A field without setFloat cannot take a curve's value, so it is refused here rather than
      // skipped on every frame.
      if (!f || !f->setFloat) {
        throw SceneDataError(pointer, componentType + " has no float, vector or colour field \"" +
                                          slot->field + "\"");
      }
      slot->component = Handle<Component>(comp.get());
      return;
    }
    throw SceneDataError(pointer, "\"" + o->path() + "\" has no " + componentType);
  });
}

}  // namespace

float ClipCurve::sample(float seconds) const {
  // These three returns also protect the search below: past them the time lies strictly between
  // the first and last key, so upper_bound finds neither begin nor end, and both neighbours exist.
  if (keys.empty()) return 0;
  if (seconds <= keys.front().time) return keys.front().value;
  if (seconds >= keys.back().time) return keys.back().value;
  auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                [](float t, const ClipKey& k) { return t < k.time; });
  const ClipKey& b = *after;
  const ClipKey& a = *(after - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // With keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * (0.5 / 2) = 2.5.
  return a.value + (b.value - a.value) * ((seconds - a.time) / span);
}

void FieldCodec<AnimationClip>::read(const Json& j, AnimationClip& out, ReadContext& ctx) {
  // Whatever the clip held before is dropped, so a null value yields an empty clip of length 0.
  out = AnimationClip();
  if (j.is_null()) return;
  if (!j.is_object()) ctx.fail("expected a clip {\"length\", \"curves\", \"events\"}");
  rejectUnknownKeys(j, {"length", "loop", "curves", "events"}, ctx, "a clip");
  out.length = readNumber(j, "length", ctx, true);
  if (out.length < 0) {
    ctx.push("length");
    ctx.fail("a clip's length cannot be negative");
  }
  if (auto it = j.find("loop"); it != j.end()) {
    if (!it->is_boolean()) {
      ctx.push("loop");
      ctx.fail("expected a bool, got " + describeJsonType(*it));
    }
    out.loop = it->get<bool>();
  }
  if (auto it = j.find("curves"); it != j.end()) {
    if (!it->is_array()) {
      ctx.push("curves");
      ctx.fail("expected a list of curves");
    }
    ctx.push("curves");
    // Sized first: the deferred resolvers keep pointers into the list.
    out.curves.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      ctx.push(std::to_string(i));
      readCurve((*it)[i], out.curves[i], ctx);
      ctx.pop();
    }
    ctx.pop();
  }
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) {
      ctx.push("events");
      ctx.fail("expected a list of events");
    }
    ctx.push("events");
    out.events.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& e = (*it)[i];
      ctx.push(std::to_string(i));
      if (!e.is_object()) ctx.fail("expected an event {\"time\", \"target\", \"operation\"}");
      out.events[i].time = readNumber(e, "time", ctx, true);
      // The rest of an event is one scene-event call, read the same way.
      Json call = e;
      // The time belongs to the clip's event and not to the call, so it is taken out of a copy.
      // The call is then wrapped in a one-element array because a SceneEvent is read as a list.
      call.erase("time");
      FieldCodec<SceneEvent>::read(Json::array({call}), out.events[i].call, ctx);
      ctx.pop();
    }
    ctx.pop();
  }
}

void FieldCodec<AnimationClip>::write(const AnimationClip& v, Json& out) {
  out = Json::object();
  out["length"] = v.length;
  out["loop"] = v.loop;
  Json curves = Json::array();
  for (const ClipCurve& c : v.curves) {
    Json jc;
    SceneObject* o = c.object.get();
    jc["target"] = o ? Json(o->path()) : Json(nullptr);
    // The key is left out for a transform curve, and its absence is what tells readCurve to expect
    // a transform field.
    if (Component* comp = c.component.get()) jc["component"] = comp->typeName();
    jc["field"] = c.field;
    jc["index"] = c.index;
    Json keys = Json::array();
    for (const ClipKey& k : c.keys) keys.push_back(Json::array({k.time, k.value}));
    jc["keys"] = std::move(keys);
    curves.push_back(std::move(jc));
  }
  out["curves"] = std::move(curves);
  Json events = Json::array();
  for (const ClipEvent& e : v.events) {
    Json calls;
    FieldCodec<SceneEvent>::write(e.call, calls);
    // Undoes the wrapping done in read: the single call is taken out of its list and the time is
    // added to the same object.
    Json je = calls.empty() ? Json::object() : calls[0];
    je["time"] = e.time;
    events.push_back(std::move(je));
  }
  out["events"] = std::move(events);
}

void FieldCodec<AnimationClip>::copy(const AnimationClip& s, AnimationClip& d, const CloneMap& m) {
  d.length = s.length;
  d.loop = s.loop;
  d.curves = s.curves;
  // The plain copy above still refers to the source's object and component. Passing both through
  // the clone map lets a cloned clip drive the cloned objects.
  for (ClipCurve& c : d.curves) {
    c.object = Handle<SceneObject>(m.remap(c.object.get()));
    c.component = Handle<Component>(m.remap(c.component.get()));
  }
  d.events.resize(s.events.size());
  for (std::size_t i = 0; i < s.events.size(); ++i) {
    d.events[i].time = s.events[i].time;
    FieldCodec<SceneEvent>::copy(s.events[i].call, d.events[i].call, m);
  }
}

}  // namespace engine
