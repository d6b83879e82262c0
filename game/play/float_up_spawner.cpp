/*
 * Clones templates at a starting height, lets the clones rise with a sideways sway and destroys
 * them above endY. onStart sets the time of the first spawn; after that onUpdate drops dead
 * entries, spawns when one is due and there is room, then moves every floater. spawn adds each
 * clone to floaters_, the list that the movement, the maxAlive limit and alive all work from.
 */
#include "game/play/float_up_spawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace game {

void FloatUpSpawner::onStart() {
  nextSpawn_ = engine().time().time() + firstDelay;
}

// Needs at least one template, which onUpdate checks first. A favoured index outside the list
// means an even draw. Otherwise favoured comes up with chance favouredShare and the rest share
// what remains: with 4 templates, favoured 1 and a share of 0.7, the second draw gives 0, 1 or 2,
// which become 0, 2 or 3, at 0.1 each.
int FloatUpSpawner::pickTemplate() {
  const int count = static_cast<int>(templates.size());
  if (favoured < 0 || favoured >= count || count == 1) return engine().random().range(0, count);
  if (engine().random().range(0.0f, 1.0f) < favouredShare) return favoured;
  // One of the others, evenly.
  const int other = engine().random().range(0, count - 1);
  return other >= favoured ? other + 1 : other;
}

engine::SceneObject* FloatUpSpawner::spawn(int templateIndex, float x) {
  if (templateIndex < 0 || templateIndex >= static_cast<int>(templates.size())) {
    engine().log().error(object().path() + " (FloatUpSpawner): no template " +
                         std::to_string(templateIndex) + "; it has " +
                         std::to_string(templates.size()) + ".");
    return nullptr;
  }
  if (!templates[static_cast<std::size_t>(templateIndex)]) {
    // Said once: the spawner keeps picking it, and the others still come.
    if (reportedMissing_.insert(templateIndex).second) {
      engine().log().error(object().path() + " (FloatUpSpawner): template " +
                           std::to_string(templateIndex) + " is gone; it is skipped.");
    }
    return nullptr;
  }
  engine::SceneObject* into = parent ? parent.get() : &object();
  engine::SceneObject* clone =
      engine().instantiate(*templates[static_cast<std::size_t>(templateIndex)], into, false);
  // Placed before it is activated, so the clone is already at its start when it becomes active.
  clone->transform().setPosition({x, startY, 0});
  clone->setActive(true);
  Floater f;
  f.object = clone;
  f.baseX = x;
  f.speed = engine().random().range(minSpeed, maxSpeed);
  f.phase = engine().random().range(0.0f, 2 * std::numbers::pi_v<float>);
  floaters_.push_back(f);
  ++spawned_;
  return clone;
}

int FloatUpSpawner::alive() const {
  return static_cast<int>(std::count_if(floaters_.begin(), floaters_.end(), [](const Floater& f) {
    return f.object && !f.object->isDoomed();
  }));
}

void FloatUpSpawner::onUpdate() {
  // Must come first: the loop below dereferences every object, and the maxAlive test counts the
  // entries left.
  std::erase_if(floaters_, [](const Floater& f) { return !f.object || f.object->isDoomed(); });
  const double now = engine().time().time();
  if (templates.empty()) {
    if (!reportedEmpty_) {
      engine().log().error(object().path() + " (FloatUpSpawner): no templates to clone.");
      reportedEmpty_ = true;
    }
  } else if (now >= nextSpawn_ && static_cast<int>(floaters_.size()) < maxAlive) {
    spawn(pickTemplate(), engine().random().range(minX, maxX));
    // Counted from now, not from the missed due time, so a late spawn causes no burst: due at 10.0
    // but run at 10.3 with interval 2, the next is due at 12.3. A spawn that returned null uses up
    // its interval too.
    nextSpawn_ = now + interval;
  }
  const float dt = engine().time().deltaTime();
  const float swing = swayPeriod > 0 ? 2 * std::numbers::pi_v<float> / swayPeriod : 0;
  for (Floater& f : floaters_) {
    engine::Transform& t = f.object->transform();
    engine::Vec3 p = t.position();
    p.y += f.speed * dt;
    // Seconds of rising, worked out from the height, so no timer is kept per clone; the floor on
    // speed avoids dividing by zero. At speed 50, a rise of 200 gives 4 s, one full sway for a
    // swayPeriod of 4.
    const float risen = (p.y - startY) / std::max(f.speed, 1e-3f);
    p.x = f.baseX + swayAmplitude * std::sin(swing * risen + f.phase);
    t.setPosition(p);
    // The entry stays in floaters_ until the next update removes it; alive skips it meanwhile as
    // doomed.
    if (p.y > endY) f.object->destroy();
  }
}

void FloatUpSpawner::describe(nlohmann::json& out) const {
  out["floating"] = alive();
}

void FloatUpSpawner::registerType(engine::TypeRegistry& types) {
  using T = FloatUpSpawner;
  types.add<T>("FloatUpSpawner")
      .field("templates", &T::templates)
      .field("parent", &T::parent)
      .field("interval", &T::interval)
      .field("firstDelay", &T::firstDelay)
      .field("maxAlive", &T::maxAlive)
      .field("minX", &T::minX)
      .field("maxX", &T::maxX)
      .field("startY", &T::startY)
      .field("endY", &T::endY)
      .field("minSpeed", &T::minSpeed)
      .field("maxSpeed", &T::maxSpeed)
      .field("swayAmplitude", &T::swayAmplitude)
      .field("swayPeriod", &T::swayPeriod)
      .field("favoured", &T::favoured)
      .field("favouredShare", &T::favouredShare)
      .operation("setFavoured", &T::setFavoured);
}

}  // namespace game
