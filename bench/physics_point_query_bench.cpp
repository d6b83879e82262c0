// Point queries against 1,000 colliders: through the engine (with and without bringing
// moved objects up to date first) and straight against a Box2D world of the same shapes.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_install.h"
#include "engine/physics/physics_world.h"

namespace {

// Times point lookups among the same random circles and boxes, once through the engine's physics
// world and once on a bare Box2D world. Both sides take their shapes from placements() and their
// points from queryPoints(), whose fixed seeds make the inputs repeat within a build. Building the
// worlds stays outside the timed loops, and neither world is stepped, so nothing moves while
// queries run.
constexpr int kColliders = 1000;
constexpr int kQueries = 256;
constexpr float kSide = 40.0f;  // colliders spread over a kSide x kSide square

struct Placement {
  float x, y, angleDeg, size;
  bool circle;
};

std::vector<Placement> placements() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-kSide / 2, kSide / 2);
  std::uniform_real_distribution<float> angle(0, 360);
  std::uniform_real_distribution<float> size(0.3f, 2.0f);
  std::vector<Placement> out;
  // Braced initializers are evaluated left to right, so the random draws keep the order x, y,
  // angle, size. Every third shape is a circle: 334 circles and 666 boxes.
  for (int i = 0; i < kColliders; ++i)
    out.push_back({pos(rng), pos(rng), angle(rng), size(rng), i % 3 == 0});
  return out;
}

std::vector<engine::Vec2> queryPoints() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-kSide / 2, kSide / 2);
  std::vector<engine::Vec2> out;
  for (int i = 0; i < kQueries; ++i) out.push_back({pos(rng), pos(rng)});
  return out;
}

std::unique_ptr<engine::Engine> makeScene() {
  engine::EngineDesc desc;
  desc.loadBuildList = false;
  desc.dataDir = std::filesystem::temp_directory_path() / "kestro-physics-bench";
  auto e = std::make_unique<engine::Engine>(std::move(desc));
  engine::installPhysics(*e);
  for (const Placement& p : placements()) {
    engine::SceneObject* o = e->createObject("C");
    o->transform().setPosition({p.x, p.y, 0});
    o->transform().setEulerAngles({0, 0, p.angleDeg});
    if (p.circle) {
      // The size is a diameter for circles and the width of a box twice as wide as it is high; the
      // Box2D benchmark must derive its shapes the same way.
      o->addComponent<engine::CircleCollider2D>()->radius = p.size / 2;
    } else {
      o->addComponent<engine::BoxCollider2D>()->size = {p.size, p.size / 2};
    }
  }
  return e;
}

void runQueries(benchmark::State& state, bool syncOnQuery) {
  auto e = makeScene();
  auto* world = e->service<engine::PhysicsWorld>();
  world->setSyncTransformsOnQuery(syncOnQuery);
  // Brings the freshly placed colliders up to date before timing. Without it, the run that does
  // not sync on queries would depend on transforms nobody had passed on.
  world->syncTransforms();
  const auto points = queryPoints();
  std::size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    auto hit = world->pointQuery(points[i++ % points.size()]);
    found += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  // Share of queries that found a collider; a rate near 0 would mean the timing covers mostly
  // misses.
  state.counters["hitRate"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

void BM_EnginePointQuerySyncingTransforms(benchmark::State& state) {
  runQueries(state, true);
}
void BM_EnginePointQueryWithoutSync(benchmark::State& state) {
  runQueries(state, false);
}

class FirstHit : public b2QueryCallback {
 public:
  b2Vec2 point;
  b2Fixture* hit = nullptr;
  // Box2D calls this for fixtures whose broad-phase box overlaps the query, which can happen
  // without the shape containing the point, hence the exact test. Returning true continues the
  // query, so hit ends as the last containing fixture reported, or null if there is none.
  bool ReportFixture(b2Fixture* f) override {
    if (f->TestPoint(point)) hit = f;
    return true;
  }
};

void BM_Box2dPointQuery(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  for (const Placement& p : placements()) {
    b2BodyDef bd;
    bd.position.Set(p.x, p.y);
    bd.angle = p.angleDeg * b2_pi / 180.0f;
    b2Body* b = world.CreateBody(&bd);
    if (p.circle) {
      b2CircleShape c;
      c.m_radius = p.size / 2;
      b->CreateFixture(&c, 1.0f);
    } else {
      b2PolygonShape box;
      // SetAsBox takes half extents: a size of 2 gives 1 and 0.5, matching the engine's 2 by 1
      // box.
      box.SetAsBox(p.size / 2, p.size / 4);
      b->CreateFixture(&box, 1.0f);
    }
  }
  const auto points = queryPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const engine::Vec2 p = points[i++ % points.size()];
    FirstHit cb;
    cb.point.Set(p.x, p.y);
    b2AABB box;
    // QueryAABB needs a box, so the point is widened by a tiny margin on each side; TestPoint
    // still uses the point itself.
    box.lowerBound = cb.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.point + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&cb, box);
    benchmark::DoNotOptimize(cb.hit);
  }
}

}  // namespace

BENCHMARK(BM_EnginePointQuerySyncingTransforms);
BENCHMARK(BM_EnginePointQueryWithoutSync);
BENCHMARK(BM_Box2dPointQuery);
BENCHMARK_MAIN();
