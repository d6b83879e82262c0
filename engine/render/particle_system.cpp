/*
 * Emits, moves and draws short-lived particles, and reads the ranges their starting values are
 * drawn from. A step ages and moves the live particles first, then walks the emission cycle and
 * spawns new ones, so a particle spawned there keeps its starting state until the next step.
 * Positions are stored as world coordinates when worldSpace is set and as offsets from the object
 * otherwise, in which case drawing and bounds add the object's position back.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/render_service.h"

namespace engine {

void FieldCodec<FloatRange>::read(const Json& j, FloatRange& out, ReadContext& ctx) {
  if (j.is_number()) {
    out.min = out.max = ctx.readFloat(j);
  } else if (j.is_array()) {
    float v[2] = {0, 0};
    readFloats(j, v, 2, 2, ctx, "a range [min, max]");
    out = {v[0], v[1]};
  } else if (j.is_object() && j.contains("min") && j.contains("max") && j.size() == 2) {
    FloatRange r;
    ctx.at("min", [&] { r.min = ctx.readFloat(j["min"]); });
    ctx.at("max", [&] { r.max = ctx.readFloat(j["max"]); });
    out = r;
  } else {
    ctx.fail("expected a number, [min, max] or {\"min\": a, \"max\": b}, got " +
             describeJsonType(j));
  }
}

void ParticleSystem::onCreate() {
  simulatedAt_ = engine().time().ticks();
  if (playOnAwake) play();
}

void ParticleSystem::onUpdate() {
  // Made in this frame, or before the first one (whose time is also 0): the effect stands
  // at its start now, with its bursts of time 0 out, as a tween would.
  const Time& time = engine().time();
  const bool fresh = simulatedAt_ == time.ticks();
  simulatedAt_ = time.ticks();
  simulate(fresh ? 0.0f : time.deltaTime());
}

void ParticleSystem::play() {
  // A running cycle is not restarted; live particles from an earlier run stay.
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0;
  emissionDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::stop() {
  emitting_ = false;
}

void ParticleSystem::clear() {
  particles_.clear();
}

void ParticleSystem::emit(int count) {
  spawn(count);
}

Vec2 ParticleSystem::origin() const {
  return worldSpace ? transform().position().xy() : Vec2{};
}

void ParticleSystem::spawn(int count) {
  Random& rng = engine().random();
  const Vec2 o = origin();
  const int limit = std::clamp(maxParticles, 0, kMaxParticles);
  // Particles beyond the limit are dropped, not queued, and take no random draws. The order of the
  // draws below decides what a seeded run produces.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < limit; ++i) {
    Particle p;
    // The floor keeps the division by lifetime in collect finite.
    p.lifetime = std::max(1e-4f, rng.range(startLifetime.min, startLifetime.max));
    const float speed = rng.range(startSpeed.min, startSpeed.max);
    p.size = rng.range(startSize.min, startSize.max);
    const float spread = std::clamp(spreadDegrees, 0.0f, 360.0f);
    // Direction 90 with spread 60 gives angles from 60 to 120 degrees.
    const float degrees = directionDegrees + rng.range(-spread / 2, spread / 2);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    p.velocity = Vec2{std::cos(radians), std::sin(radians)} * speed;
    p.position = o;
    if (shape == EmitterShape::Circle && radius > 0) {
      const float a = rng.range(0.0f, 2 * std::numbers::pi_v<float>);
      // The square root spreads points evenly over the area: a draw of 0.25 lands at half the
      // radius, which encloses a quarter of the disc.
      const float r = radius * std::sqrt(rng.value01());
      p.position += Vec2{std::cos(a), std::sin(a)} * r;
    }
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  // Written this way round so that NaN is refused as well as negative steps.
  if (!(dt >= 0)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position: from rest with gravity 10, a step of 0.1 gives velocity -1
    // and a move of -0.1.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  // A zero duration would make span zero, and the loop below would not advance.
  const float cycle = std::max(duration, 1e-3f);
  float remaining = dt;
  // Walks the step through cycle ends so that looping systems fire every burst each cycle.
  // Below this, what is left of a step is rounding, not time.
  constexpr float kEpsilon = 1e-6f;
  // The bursts of this very moment (those of time 0 when the effect starts).
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_ + kEpsilon) {
    spawn(bursts[nextBurst_].count);
    ++nextBurst_;
  }
  while (remaining > kEpsilon && emitting_) {
    const float span = std::min(remaining, cycle - cycleTime_);
    const float end = cycleTime_ + span;
    const bool cycleEnds = end >= cycle - kEpsilon;
    // Bursts go out in list order, so they must be sorted by time: one not yet due holds back
    // those after it. The last part of a cycle also takes bursts timed exactly at its end.
    while (nextBurst_ < bursts.size()) {
      const ParticleBurst& b = bursts[nextBurst_];
      if (b.time < end || (cycleEnds && b.time <= cycle)) {
        spawn(b.count);
        ++nextBurst_;
      } else {
        break;
      }
    }
    // The fraction is carried over: 30 a second in steps of 1/60 adds 0.5 each time, so one
    // particle appears every second step.
    emissionDebt_ += emissionRate * span;
    if (emissionDebt_ >= 1) {
      const int n = static_cast<int>(emissionDebt_);
      emissionDebt_ -= static_cast<float>(n);
      spawn(n);
    }
    cycleTime_ = end;
    remaining -= span;
    if (cycleEnds) {
      if (looping) {
        // What remains of the step continues in the next cycle, from its first burst.
        cycleTime_ = 0;
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::collect(DrawList& list, const Camera&) {
  if (particles_.empty()) return;
  std::shared_ptr<Sprite> s = sprite.asset;
  if (!s) {
    if (!disc_) {
      if (RenderService* r = engine().service<RenderService>()) disc_ = r->softDisc();
    }
    s = disc_;
  }
  if (!s || !s->texture) return;
  const float tw = static_cast<float>(s->texture->width());
  const float th = static_cast<float>(s->texture->height());
  const Rect& r = s->rectPixels;
  const Vec2 uv0{r.x / tw, r.y / th};
  const Vec2 uv1{r.xMax() / tw, r.yMax() / th};
  const Vec2 offset = worldSpace ? Vec2{} : transform().position().xy();
  const DrawSortKey key = sortKey();
  DrawQuad q;
  q.texture = s->texture;
  q.uv[0] = uv0;
  q.uv[1] = {uv1.x, uv0.y};
  q.uv[2] = uv1;
  q.uv[3] = {uv0.x, uv1.y};
  for (const Particle& p : particles_) {
    const float t = std::clamp(static_cast<float>(p.age) / p.lifetime, 0.0f, 1.0f);
    const float half = p.size * (sizeOverLife.min + (sizeOverLife.max - sizeOverLife.min) * t) / 2;
    if (half <= 0) continue;
    const Vec2 c = p.position + offset;
    q.corners[0] = {c.x - half, c.y - half};
    q.corners[1] = {c.x + half, c.y - half};
    q.corners[2] = {c.x + half, c.y + half};
    q.corners[3] = {c.x - half, c.y + half};
    q.color = p.color * lerpUnclamped(colorOverLifeStart, colorOverLifeEnd, t);
    list.add(key, q);
  }
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return WorldRenderer::bounds();
  const Vec2 offset = worldSpace ? Vec2{} : transform().position().xy();
  const float z = transform().position().z;
  // Starts at a particle, not at zero, so the box does not stretch to the world origin.
  Bounds b{Vec3(particles_.front().position + offset, z), Vec3::zero()};
  for (const Particle& p : particles_) {
    // The larger multiplier covers the particle at every age, as the blend stays between the two.
    const float half = p.size * std::max(sizeOverLife.min, sizeOverLife.max) / 2;
    const Vec2 c = p.position + offset;
    b.encapsulate(Vec3(c.x - half, c.y - half, z));
    b.encapsulate(Vec3(c.x + half, c.y + half, z));
  }
  return b;
}

void ParticleSystem::describe(nlohmann::json& out) const {
  out["isPlaying"] = isPlaying();
  out["particleCount"] = particleCount();
}

}  // namespace engine
