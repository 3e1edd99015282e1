#pragma once
// ParticleSystem: sparks, dust and bursts. While playing it emits `emissionRate` particles a
// second (plus `burstCount` at the start of each cycle); each flies from the emitter shape
// with its start speed, falls by gravityModifier x 9.81 units/s², lives its lifetime, turns
// from startColor to endColor (by default the start colour faded to transparent) and scales
// its size towards endSizeScale. Particles are drawn in one batch of textured quads.
//
// Random draws come from the system's own generator, seeded from the engine's seed and the
// system's creation order, so effects never shift the game's Random sequence.
//
// Set the fields right after AddComponent (or in the template); playOnAwake is read on the
// first frame the system is enabled.
//
// Systems without a sprite share one soft white dot made on first use. Nothing keeps it but
// the systems themselves (the cache holds a weak handle): it goes with the last system that
// uses it, so it never outlives its scene, and the next scene makes it again.
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameHooks.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace sky {

class ParticleSystem : public Component, public FrameHook, public Drawable {
 public:
  struct Range {
    float min = 0, max = 0;
  };
  enum class Shape {
    Point,   // from the origin, in every direction
    Circle,  // from anywhere in a disc of `radius`, outwards from the centre
    Cone,    // from the origin, along `direction` spread by up to `coneAngle` either side
  };
  enum class Space {
    World,  // particles stay where they were emitted when the system moves
    Local,  // particles move with the system
  };

  ParticleSystem();
  ~ParticleSystem() override;

  // --- Settings ---
  float duration = 1;           // seconds of one emission cycle
  bool looping = true;          // cycles again after `duration`; otherwise stops emitting
  bool playOnAwake = true;
  Range startLifetime{1, 1};    // seconds
  Range startSpeed{5, 5};       // world units per second
  Range startSize{1, 1};        // world units across
  float endSizeScale = 1;       // size at the end of life, as a fraction of the start size
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float gravityModifier = 0;    // x 9.81 world units/s² downwards
  float emissionRate = 10;      // particles per second (0: bursts and Emit only)
  int burstCount = 0;           // particles emitted at the start of each cycle
  Shape shape = Shape::Cone;
  float radius = 1;             // Circle shape
  float coneAngle = 25;         // Cone shape: degrees either side of `direction`
  Vec2 direction = Vec2::Up();  // Cone shape, in the system's own axes
  Space simulationSpace = Space::World;
  int maxParticles = 1000;
  Sprite sprite;                // empty: a soft round dot
  bool destroyWhenDone = false; // removes the object once stopped and every particle is gone

  // --- Control ---
  // Starts emitting (a new cycle from the start); nothing when already playing.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle at once.
  void Clear();
  // Emits `count` particles now, playing or not (up to maxParticles).
  void Emit(int count);
  // Between Play and Stop (or the end of a non-looping cycle).
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  // Where particle `i` is, in world units (oldest first).
  Vec2 ParticlePosition(int i) const;

  void SetSortingLayer(std::string_view name);
  void SetSortingOrder(int order) { order_ = order; }

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt) override;
  int sortingLayerIndex() const override { return layer_; }
  int sortingOrder() const override { return order_; }
  void Draw(Graphics& g) override;
  void WriteState(StateWriter& out) const override;

 private:
  struct Particle {
    Vec2 position;  // world or local, by simulationSpace
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
  };
  float Unit();  // uniform in [0, 1] from the system's own generator
  float Pick(Range r) { return r.min + (r.max - r.min) * Unit(); }
  void EmitAt(int count, Vec2 from, Vec2 to);
  Vec2 Origin() const;

  std::mt19937 rng_;
  std::vector<Particle> particles_;
  std::vector<Vertex> batch_;
  Sprite dot_;  // the shared default dot, held while this system lives
  bool playing_ = false;
  bool autoPlayPending_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;   // fractional particles owed by the emission rate
  Vec2 lastOrigin_;
  bool hasLastOrigin_ = false;
  int layer_;
  int order_ = 0;
};

}  // namespace sky
