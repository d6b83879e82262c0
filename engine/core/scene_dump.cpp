/*
 * Writes the state of the loaded scenes and their objects into one JSON value. dumpScenes adds
 * time and scene data, then hands each root to dumpObject, which appends the object and recurses
 * into its children. The object list is flat, with a parent ahead of its children and "path"
 * showing the place in the tree. Doomed objects and components are left out.
 */
#include "engine/core/scene_dump.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

Json vec(Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

void dumpObject(Engine& engine, const SceneObject& o, Json& out) {
  Json j;
  j["path"] = o.path();
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["activeSelf"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  j["persistent"] = o.isPersistent();
  j["position"] = vec(o.transform().position());
  j["localPosition"] = vec(o.transform().localPosition());
  j["rotation"] = vec(o.transform().eulerAngles());
  j["localRotation"] = vec(o.transform().localEulerAngles());
  j["localScale"] = vec(o.transform().localScale());
  j["components"] = Json::array();
  for (const auto& c : o.components()) {
    if (c->isDoomed()) continue;
    Json jc;
    jc["type"] = c->typeName();
    jc["enabled"] = c->enabled();
    Json fields = Json::object();
    // A component whose type is not registered still appears, with empty "fields".
    if (const TypeInfo* t = engine.types().typeOf(*c)) {
      // Indexing by name creates the entry that write then fills.
      t->forEachField([&](const FieldInfo& f) { f.write(*c, fields[f.name]); });
    }
    jc["fields"] = std::move(fields);
    Json state = Json::object();
    c->describe(state);
    // "state" is present only when the component described something.
    if (!state.empty()) jc["state"] = std::move(state);
    j["components"].push_back(std::move(jc));
  }
  out.push_back(std::move(j));
  for (const auto& child : o.children()) {
    if (!child->isDoomed()) dumpObject(engine, *child, out);
  }
}

}  // namespace

Json dumpScenes(Engine& engine) {
  Json out;
  out["frame"] = engine.time().frameCount();
  out["time"] = engine.time().time();
  out["scenes"] = Json::array();
  for (Scene* s : engine.loadedScenes()) {
    out["scenes"].push_back({{"name", s->name()}, {"buildIndex", s->buildIndex()}});
  }
  out["objects"] = Json::array();
  engine.forEachRoot([&](SceneObject& r) {
    if (!r.isDoomed()) dumpObject(engine, r, out["objects"]);
  });
  return out;
}

}  // namespace engine
