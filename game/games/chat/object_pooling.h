#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Pools of clones by tag, filled on the first frame. A pooled object is free while it is
/// not active in the hierarchy; the pool hands free ones out still inactive and does not
/// track them: callers activate what they take and, when done, deactivate it and move it
/// back under objectParent.
class ObjectPooling : public engine::Component {
 public:
  /// Most clones a scene may ask one pool for, and most new ones spawned past it.
  static constexpr int kMaxPooled = 1000;

  /// One pool definition, set in the scene.
  struct Pool {
    std::string tag;
    engine::Handle<engine::SceneObject> Template;
    int sinze = 0;

    static constexpr bool kReflected = true;
    static void reflect(auto& r) {
      r("tag", &Pool::tag);
      r("Template", &Pool::Template);
      r("sinze", &Pool::sinze, engine::NumberRange{0, kMaxPooled});
    }
  };

  engine::Handle<engine::SceneObject> objectParent;
  std::vector<Pool> pools;
  bool CanSpawnNews = false;
  int MaxSpawnersNews = 0;
  /// The pooled objects of each tag in creation order; empty until the first frame.
  std::map<std::string, std::vector<engine::Handle<engine::SceneObject>>> poolDictionary;

  /// A free object of the tag, still inactive, or null (an unknown tag is logged).
  engine::SceneObject* GetObjPool(const std::string& tag);
  void DeactiveAll();
  /// Destroys every pooled object; nothing refills the pool afterwards.
  void DestroyAll();

  static void registerType(engine::TypeRegistry& types);

 protected:
  void onStart() override;

 private:
  /// A clone of source under this object, deactivated and moved under objectParent.
  engine::SceneObject* makeCopy(const engine::SceneObject& source);
  /// The template of the first pool with that tag, or null.
  engine::SceneObject* templateOf(const std::string& tag) const;
};

}  // namespace game
