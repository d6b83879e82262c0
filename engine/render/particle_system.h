#pragma once

#include <memory>
#include <vector>

#include "engine/core/asset_cache.h"
#include "engine/core/field_codec.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

/// A value drawn uniformly from [min, max] for each particle. Scene data writes it as a
/// number (both ends), [min, max] or {"min": a, "max": b}.
struct FloatRange {
  float min = 0;
  float max = 0;
};

template <>
struct FieldCodec<FloatRange> {
  static void read(const Json& j, FloatRange& out, ReadContext& ctx);
  static void write(const FloatRange& v, Json& out) { out = Json::array({v.min, v.max}); }
  static void copy(const FloatRange& s, FloatRange& d, const CloneMap&) { d = s; }
};

/// `count` particles emitted at `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  static constexpr bool kReflected = true;
  static void reflect(auto& r) {
    r("time", &ParticleBurst::time);
    r("count", &ParticleBurst::count, NumberRange{0, 10000});
  }
};

enum class EmitterShape { Point, Circle };

/// Simple 2D particles in world units, simulated on the game clock in onUpdate and drawn
/// as tinted sprites (a soft disc when no sprite is set). Random draws come from the
/// engine's Random, so a seeded run repeats exactly.
class ParticleSystem : public WorldRenderer {
 public:
  /// Bounds on what data may ask for: live particles, and particles per second.
  static constexpr int kMaxParticles = 10000;
  static constexpr float kMaxEmissionRate = 10000;

  /// Seconds in one emission cycle.
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  FloatRange startLifetime = {1, 1};
  /// World units per second, along the emission direction.
  FloatRange startSpeed = {1, 1};
  /// Particle diameter in world units.
  FloatRange startSize = {0.2f, 0.2f};
  Color startColor = Color::white();
  /// World units per second squared, pulling towards -y (positive values fall).
  float gravity = 0;
  /// Particles per second over the cycle.
  float emissionRate = 0;
  std::vector<ParticleBurst> bursts;
  EmitterShape shape = EmitterShape::Point;
  /// Circle shape: particles start within this radius.
  float radius = 0;
  /// Direction of emission in degrees (0 = +x, 90 = +y) and the spread around it; 360
  /// emits every way.
  float directionDegrees = 90;
  float spreadDegrees = 360;
  /// Size multiplier at birth and at death, blended linearly over each life.
  FloatRange sizeOverLife = {1, 1};
  /// Colour multiplier at birth and at death.
  Color colorOverLifeStart = Color::white();
  Color colorOverLifeEnd = Color::white();
  int maxParticles = 1000;
  AssetRef<Sprite> sprite;
  /// Particles move in world space (they stay where they were born) or with the object.
  bool worldSpace = true;

  /// Starts (or restarts after Stop) emitting from the beginning of a cycle.
  void play();
  /// Stops emitting; live particles finish their lives.
  void stop();
  /// Removes every live particle.
  void clear();
  /// Emits count particles now.
  void emit(int count);
  /// True while emitting or while particles are alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void collect(DrawList& list, const Camera& camera) override;
  Bounds bounds() const override;
  void describe(nlohmann::json& out) const override;

  /// Advances the simulation by seconds (onUpdate calls it with the frame time). Zero
  /// advances nothing but emits the bursts due at the cycle's current time.
  void simulate(float seconds);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    double age = 0;  // double: a lifetime of frame steps adds up to it exactly enough
    float lifetime = 1;
    float size = 1;
    Color color;
  };
  void spawn(int count);
  Vec2 origin() const;

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emissionDebt_ = 0;
  std::size_t nextBurst_ = 0;
  /// The game time of the frame the effect stands at: when it was made, or last stepped.
  Ticks simulatedAt_ = 0;
  std::shared_ptr<Sprite> disc_;
};

}  // namespace engine
