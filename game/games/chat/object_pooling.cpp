/*
 * Builds inactive clones for each tag and lends them out by tag. onStart fills poolDictionary from
 * pools, and GetObjPool searches a tag's list and may lengthen it through makeCopy. No record of
 * loans is kept: the object's own active state decides whether it is free, so two GetObjPool calls
 * with no activation in between can return the same object.
 */
#include "game/games/chat/object_pooling.h"

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"

namespace game {

engine::SceneObject* ObjectPooling::makeCopy(const engine::SceneObject& source) {
  engine::SceneObject* copy = engine().instantiate(source, &object(), false);
  // The source can be a pooled object that is in use and active, so the clone is switched off here
  // to count as free.
  copy->setActive(false);
  if (engine::SceneObject* home = objectParent.get()) copy->setParent(home, true);
  return copy;
}

engine::SceneObject* ObjectPooling::templateOf(const std::string& tag) const {
  for (const Pool& pool : pools) {
    if (pool.tag == tag) return pool.Template.get();
  }
  return nullptr;
}

void ObjectPooling::onStart() {
  poolDictionary.clear();
  if (!objectParent) {
    engine().log().warning("ObjectPooling on \"" + object().path() +
                           "\": objectParent is not set, so pooled objects stay under the "
                           "pool's own object; set objectParent to the pool's home object");
  }
  for (std::size_t i = 0; i < pools.size(); ++i) {
    const Pool& pool = pools[i];
    if (poolDictionary.contains(pool.tag)) {
      engine().log().error("ObjectPooling on \"" + object().path() + "\": pool " +
                           std::to_string(i) + " repeats the tag \"" + pool.tag +
                           "\" and is left out; give every pool a tag of its own");
      continue;
    }
    // The entry is made before the template is checked, so a tag without a template is still known
    // to GetObjPool and gives null without the unknown-tag error.
    auto& list = poolDictionary[pool.tag];
    const engine::SceneObject* source = pool.Template.get();
    if (!source) {
      if (pool.sinze > 0) {
        engine().log().error("ObjectPooling on \"" + object().path() + "\": pool \"" + pool.tag +
                             "\" has no Template, so it stays empty; set Template");
      }
      continue;
    }
    for (int n = 0; n < pool.sinze; ++n) list.push_back(makeCopy(*source)->handle());
  }
}

engine::SceneObject* ObjectPooling::GetObjPool(const std::string& tag) {
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end()) {
    engine().log().error("Error pooling no contine" + tag);
    return nullptr;
  }
  auto& list = it->second;
  // Handles to destroyed objects read as empty. Dropping them first keeps the dereference below
  // valid and stops them from counting toward MaxSpawnersNews.
  std::erase_if(list, [](const engine::Handle<engine::SceneObject>& h) { return !h; });
  for (const auto& h : list) {
    if (!h->activeInHierarchy() && !h->isDoomed()) return h.get();
  }
  // The limit applies to the whole list, start-up clones included: with sinze 3 and
  // MaxSpawnersNews 5 two more can be made, with MaxSpawnersNews 3 none.
  if (CanSpawnNews && static_cast<int>(list.size()) < MaxSpawnersNews) {
    // A pool that started empty has no first object to copy: it grows from its template.
    const engine::SceneObject* source = list.empty() ? templateOf(tag) : list.front().get();
    if (!source) return nullptr;
    engine::SceneObject* copy = makeCopy(*source);
    list.push_back(copy->handle());
    return copy;
  }
  return nullptr;
}

// Being inactive is enough to make an object free again; this does not itself move it back under
// objectParent.
void ObjectPooling::DeactiveAll() {
  for (const Pool& pool : pools) {
    auto it = poolDictionary.find(pool.tag);
    if (it == poolDictionary.end()) continue;
    for (const auto& h : it->second) {
      if (h) h->setActive(false);
    }
  }
}

void ObjectPooling::DestroyAll() {
  for (const Pool& pool : pools) {
    auto it = poolDictionary.find(pool.tag);
    if (it == poolDictionary.end()) continue;
    for (const auto& h : it->second) {
      if (h) h->destroy();
    }
  }
  poolDictionary.clear();
}

void ObjectPooling::registerType(engine::TypeRegistry& types) {
  types.add<ObjectPooling>("ObjectPooling")
      .field("objectParent", &ObjectPooling::objectParent)
      .field("pools", &ObjectPooling::pools)
      .field("CanSpawnNews", &ObjectPooling::CanSpawnNews)
      .field("MaxSpawnersNews", &ObjectPooling::MaxSpawnersNews, {0, kMaxPooled})
      .operation("DeactiveAll", &ObjectPooling::DeactiveAll)
      .operation("DestroyAll", &ObjectPooling::DestroyAll);
}

}  // namespace game
