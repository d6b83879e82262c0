/*
 * Turns scene JSON into a tree of objects and components. TreeReader walks the data depth first,
 * while BuildContext tracks the current JSON position and collects object references. These are
 * resolved only after the whole tree stands, so they may point forward. Each push is matched by a
 * pop on success; a fault leaves by exception with the position still at the faulty value, and
 * build turns that into one log entry and a null result.
 */
#include "engine/core/scene_builder.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

class BuildContext final : public ReadContext {
 public:
  BuildContext(Engine& engine, Scene& scene)
      : ReadContext(engine.assets(), engine.types()), scene_(scene) {}

  void deferReference(std::string path, Resolver resolve) override {
    // The current pointer is stored with the reference, because by the time it is resolved the
    // reader has moved on and an error must still name the field.
    pending_.push_back({std::move(path), pointer(), std::move(resolve)});
  }

  void resolveAll() {
    for (auto& p : pending_) {
      // An empty path means no reference: the resolver is not called and the target is not looked
      // up.
      if (p.path.empty()) continue;
      SceneObject* target = scene_.findByPath(p.path);
      if (!target) {
        throw SceneDataError(p.pointer, "no object at path \"" + p.path +
                                            "\" in this scene (paths start at a root object)");
      }
      p.resolve(target);
    }
  }

 private:
  struct Pending {
    std::string path;
    std::string pointer;
    Resolver resolve;
  };
  Scene& scene_;
  std::vector<Pending> pending_;
};

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "components", "children"};

// Far beyond any designed scene, and shallow enough that building, drawing and dumping a
// tree (all of which recurse) stay well inside the stack.
constexpr int kMaxObjectDepth = 100;

class TreeReader {
 public:
  TreeReader(Engine& engine, BuildContext& ctx) : engine_(engine), ctx_(ctx) {}

  // A root has depth 1 and each child one more, so an object at depth 100 is accepted and one at
  // 101 refused. The check comes before the object is created.
  std::unique_ptr<SceneObject> readObject(const Json& j, int depth = 1) {
    if (!j.is_object()) ctx_.fail("expected an object, got " + describeJsonType(j));
    if (depth > kMaxObjectDepth) {
      ctx_.fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                " levels; flatten the hierarchy");
    }
    // Unknown keys are refused up front, so a misspelt optional key cannot silently turn into a
    // default.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!kObjectKeys.contains(it.key())) {
        ctx_.push(it.key());
        ctx_.fail("unknown key \"" + it.key() +
                  "\"; an object has name, tag, active, position, rotation, scale, "
                  "components and children");
      }
    }
    // Read first because the constructor takes the name; it is the one required key of an object.
    std::string name;
    field(j, "name", name, true);
    auto obj = std::make_unique<SceneObject>(engine_, name);
    std::string tag = "Untagged";
    field(j, "tag", tag, false);
    obj->setTag(tag);
    bool active = true;
    field(j, "active", active, false);
    Vec3 position;
    Vec3 rotation;
    // field leaves its target alone when the key is missing, so the values set here are the
    // defaults.
    Vec3 scale = Vec3::one();
    field(j, "position", position, false);
    field(j, "rotation", rotation, false);
    field(j, "scale", scale, false);
    obj->transform().setLocalPosition(position);
    obj->transform().setLocalEulerAngles(rotation);
    obj->transform().setLocalScale(scale);
    obj->setActiveFlagForBuild(active);

    if (auto it = j.find("components"); it != j.end()) {
      // Pushed before the type check, so a wrong value is reported at the list itself. Further
      // pushes extend it, for example to /objects/0/components/2.
      ctx_.push("components");
      if (!it->is_array()) ctx_.fail("expected a list of components");
      for (std::size_t i = 0; i < it->size(); ++i) {
        ctx_.push(i);
        readComponent((*it)[i], *obj);
        ctx_.pop();
      }
      ctx_.pop();
    }
    if (auto it = j.find("children"); it != j.end()) {
      ctx_.push("children");
      if (!it->is_array()) ctx_.fail("expected a list of objects");
      for (std::size_t i = 0; i < it->size(); ++i) {
        ctx_.push(i);
        // The child comes back with its own components and children already attached. If reading
        // it throws, obj is destroyed with all it has adopted so far.
        obj->adoptChildForBuild(readObject((*it)[i], depth + 1));
        ctx_.pop();
      }
      ctx_.pop();
    }
    return obj;
  }

 private:
  template <class T>
  void field(const Json& j, const char* key, T& out, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
      // A missing key is reported at the enclosing object, since there is no value of its own to
      // point at.
      if (required) ctx_.fail(std::string("missing \"") + key + "\"");
      return;
    }
    ctx_.push(key);
    FieldCodec<T>::read(*it, out, ctx_);
    ctx_.pop();
  }

  void readComponent(const Json& j, SceneObject& obj) {
    if (!j.is_object()) ctx_.fail("expected a component object, got " + describeJsonType(j));
    std::string typeName;
    field(j, "type", typeName, true);
    const TypeInfo* type = engine_.types().find(typeName);
    if (!type) {
      // field has already popped "type", so it is pushed again to place the error on that value.
      ctx_.push("type");
      ctx_.fail("unknown component type \"" + typeName + "\"; register it with the engine's types");
    }
    if (!type->create) {
      ctx_.push("type");
      ctx_.fail("component type \"" + typeName + "\" is abstract and cannot be placed");
    }
    std::unique_ptr<Component> c = type->create();
    bool enabled = true;
    field(j, "enabled", enabled, false);
    c->setEnabledFlagForBuild(enabled);
    // Fields are read in the order the JSON object yields them. A field the data leaves out keeps
    // the value create() gave it.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type" || it.key() == "enabled") continue;
      const FieldInfo* f = type->findField(it.key());
      // Pushed before the lookup result is tested, so an unknown field is reported at its own key.
      ctx_.push(it.key());
      if (!f) {
        std::string known;
        type->forEachField(
            [&](const FieldInfo& fi) { known += (known.empty() ? "" : ", ") + fi.name; });
        ctx_.fail("unknown field \"" + it.key() + "\" on " + typeName +
                  (known.empty() ? "; it has no fields" : "; its fields are: " + known));
      }
      f->read(*c, *it, ctx_);
      ctx_.pop();
    }
    // Handed over only when every field has been read; until then the local pointer owns the
    // component and frees it on a fault.
    obj.adoptComponentForBuild(std::move(c));
  }

  Engine& engine_;
  BuildContext& ctx_;
};

}  // namespace

std::unique_ptr<Scene> SceneBuilder::buildFromText(std::string_view text, const std::string& name,
                                                   int buildIndex,
                                                   const std::string& fileForErrors) {
  std::string error;
  const std::optional<Json> data = parseJson(text, error);
  if (!data) {
    // The parser's message has to read on from "it", as it is placed in the middle of the
    // sentence.
    engine_.log().error("Scene file \"" + fileForErrors + "\" refused: it " + error +
                        "; the current scene stays");
    return nullptr;
  }
  return build(*data, name, buildIndex, fileForErrors);
}

std::unique_ptr<Scene> SceneBuilder::build(const Json& data, const std::string& name,
                                           int buildIndex, const std::string& fileForErrors) {
  // Declared before ctx, which keeps a reference to it, and outside the try block so that it can
  // be returned afterwards.
  auto scene = std::make_unique<Scene>(name, buildIndex);
  BuildContext ctx(engine_, *scene);
  try {
    if (!data.is_object()) ctx.fail("expected {\"objects\": [...]}, got " + describeJsonType(data));
    for (auto it = data.begin(); it != data.end(); ++it) {
      if (it.key() != "objects") {
        ctx.push(it.key());
        ctx.fail("unknown key \"" + it.key() + "\"; a scene has only \"objects\"");
      }
    }
    // A scene without "objects" is valid and comes back empty.
    if (auto it = data.find("objects"); it != data.end()) {
      ctx.push("objects");
      if (!it->is_array()) ctx.fail("expected a list of objects");
      TreeReader reader(engine_, ctx);
      for (std::size_t i = 0; i < it->size(); ++i) {
        ctx.push(i);
        scene->adoptRoot(reader.readObject((*it)[i]));
        ctx.pop();
      }
      ctx.pop();
    }
    // Must follow the loop above: findByPath sees only roots the scene has already adopted.
    ctx.resolveAll();
  } catch (const SceneDataError& e) {
    // The position comes from the exception, not from ctx, because a failed reference carries the
    // pointer saved when it was read.
    engine_.log().error("Scene file \"" + fileForErrors + "\" refused at " + e.where() + ": " +
                        e.what() + "; the current scene stays");
    // Returning here destroys the partly built scene, so callers get a complete one or none.
    return nullptr;
  } catch (const std::exception& e) {
    // A field reader that let a library error through: still one error at its place.
    engine_.log().error("Scene file \"" + fileForErrors + "\" refused at " +
                        (ctx.pointer().empty() ? std::string("/") : ctx.pointer()) + ": " +
                        e.what() + "; the current scene stays");
    return nullptr;
  }
  return scene;
}

}  // namespace engine
