/*
 * Emits, moves and expires particles in Advance, then turns the live ones into one batch of
 * textured triangles in Draw. OnEnable joins the frame hooks and the draw list and leaves the
 * automatic start to the first Advance. Bursts, Emit and the steady rate all go through EmitAt,
 * which enforces maxParticles. Positions are stored in world or local axes according to
 * simulationSpace, and gravity, drawing and ParticlePosition read the same setting, so changing it
 * while particles live reinterprets their stored values.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Transform.h"
#include "platform/math/DetMath.h"
#include "platform/math/Mathf.h"

namespace sky {
namespace {
constexpr float kGravity = 9.81f;
constexpr int kDotSize = 32;

uint64_t Mix(uint64_t x) {
  // splitmix64: neighbouring creation numbers give unrelated seeds.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// One soft white dot shared by every system without a sprite, alive while any system uses it
// (so it is released with the scene, before the renderer that uploaded it).
Sprite DefaultDot() {
  static std::weak_ptr<Texture> cache;
  std::shared_ptr<Texture> tex = cache.lock();
  if (!tex) {
    std::vector<uint32_t> px(size_t(kDotSize) * kDotSize);
    const float c = (kDotSize - 1) * 0.5f;
    for (int y = 0; y < kDotSize; ++y)
      for (int x = 0; x < kDotSize; ++x) {
        // The centre is 15.5 and the rim lies 16 pixels out, so the corners go past 1 and are
        // clamped to clear.
        float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
        float edge = Mathf::Clamp01(1.f - d);
        float a = edge * edge * (3.f - 2.f * edge);  // smooth falloff to the rim
        // Every pixel is white and only the low byte, the alpha, varies, so the rim fades without
        // darkening.
        px[size_t(y) * kDotSize + size_t(x)] = 0xffffff00u | uint32_t(std::lround(a * 255.f));
      }
    tex = Texture::FromPixels(kDotSize, kDotSize, std::move(px));
    cache = tex;
  }
  return Sprite::Whole(tex, float(kDotSize));
}

// Leaves out the translation, as directions, offsets and gravity need.
Vec2 Linear(const Transform::Affine& m, Vec2 v) { return {m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y}; }
}  // namespace

ParticleSystem::ParticleSystem() : layer_(SortingLayers::IndexOf("Effects")) {
  // Mixing the id before the xor keeps swapped pairs apart: a plain xor would give run seed 1 with
  // id 2 the same result as 2 with 1.
  rng_.seed(uint32_t(Mix(Random::RunSeed() ^ Mix(uint64_t(instanceId())))));
}

ParticleSystem::~ParticleSystem() {
  // Both lists were handed this pointer in OnEnable, so it has to leave them before the object
  // goes.
  FrameHooks::Remove(this);
  DrawList::Remove(this);
}

// Keeps 24 random bits, which a float holds exactly; the largest value equals the divisor, so 1
// itself can come up.
float ParticleSystem::Unit() { return float(rng_() >> 8) / float((1u << 24) - 1); }

void ParticleSystem::SetSortingLayer(std::string_view name) { layer_ = SortingLayers::IndexOf(name); }

void ParticleSystem::OnEnable() {
  FrameHooks::Add(this);
  DrawList::Add(this);
  autoPlayPending_ = true;
  // Forgets the old place, so a system moved while disabled does not lay a trail from there to
  // here.
  hasLastOrigin_ = false;
}

void ParticleSystem::OnDisable() {
  FrameHooks::Remove(this);
  DrawList::Remove(this);
}

Vec2 ParticleSystem::Origin() const { return transform().position().xy(); }

void ParticleSystem::Play() {
  // An explicit Play or Stop before the first Advance overrides the automatic start.
  autoPlayPending_ = false;
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  EmitAt(burstCount, Origin(), Origin());
}

void ParticleSystem::Stop() {
  autoPlayPending_ = false;
  playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { EmitAt(count, Origin(), Origin()); }

// An index outside the live particles throws, through at().
Vec2 ParticleSystem::ParticlePosition(int i) const {
  const Vec2 p = particles_.at(size_t(i)).position;
  return simulationSpace == Space::Local ? transform().localToWorld().Apply(p) : p;
}

void ParticleSystem::EmitAt(int count, Vec2 from, Vec2 to) {
  // Whatever does not fit is dropped, not owed: with 990 alive and a limit of 1000, a request for
  // 50 emits 10.
  count = std::min(count, maxParticles - particleCount());
  if (count <= 0) return;
  const Transform::Affine m = transform().localToWorld();
  for (int i = 0; i < count; ++i) {
    Vec2 offset, dir;
    const float turn = Unit() * 2.f * Mathf::PI;
    switch (shape) {
      case Shape::Point:
        DetMath::SinCos(turn, &dir.y, &dir.x);
        break;
      case Shape::Circle:
        DetMath::SinCos(turn, &dir.y, &dir.x);
        // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the disc.
        offset = dir * (radius * std::sqrt(Unit()));
        break;
      case Shape::Cone: {
        Vec2 base = direction.Normalized();
        if (base == Vec2::Zero()) base = Vec2::Up();
        // Maps the draw to plus or minus coneAngle: 0.75 with 25 degrees gives 12.5.
        const float a = (Unit() * 2.f - 1.f) * coneAngle * Mathf::Deg2Rad;
        float sn, cs;
        DetMath::SinCos(a, &sn, &cs);
        dir = {base.x * cs - base.y * sn, base.x * sn + base.y * cs};
        break;
      }
    }
    Particle p;
    // The floor keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    p.size = Pick(startSize);
    const float speed = Pick(startSpeed);
    if (simulationSpace == Space::Local) {
      p.position = offset;
      p.velocity = dir * speed;
    } else {
      // Spread a frame's particles along the emitter's path, so a moving emitter leaves a line.
      const Vec2 at = Vec2::Lerp(from, to, float(i + 1) / float(count));
      p.position = at + Linear(m, offset);
      // Normalising keeps the system's scale out of the speed, though its rotation and mirroring
      // still turn the direction.
      p.velocity = Linear(m, dir).Normalized() * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Advance(float dt) {
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    if (playOnAwake) Play();
  }
  Vec2 gravity{0, -kGravity * gravityModifier};
  // Local particles move in the system's axes, so world-down is taken into them; otherwise a
  // turned system would pull its particles sideways.
  if (simulationSpace == Space::Local) gravity = Linear(transform().localToWorld().Inverse(), gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // remove_if keeps the survivors in order, which the oldest-first indexing of ParticlePosition
  // relies on.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  const Vec2 origin = Origin();
  if (!hasLastOrigin_) lastOrigin_ = origin;
  if (playing_) {
    float emitting = dt;
    cycleTime_ += dt;
    // Without a positive length there are no cycles: a looping system emits at its rate, and a
    // non-looping one stops after this frame's share. Resetting the time also keeps the loop below
    // from spinning forever.
    if (duration <= 0) {
      playing_ = looping;
      cycleTime_ = 0;
    }
    while (playing_ && cycleTime_ >= duration) {
      if (!looping) {
        // Only the part of the frame before the cycle ended emits: with duration 1, a step of 0.02
        // that reaches 1.01 counts for 0.01.
        emitting = std::max(0.f, dt - (cycleTime_ - duration));
        playing_ = false;
        break;
      }
      // Keeps the remainder, so a frame longer than several cycles fires a burst for each one.
      cycleTime_ -= duration;
      EmitAt(burstCount, origin, origin);
    }
    // Carries fractions between frames: 10 a second at 0.02 s adds 0.2 a frame, so about one
    // particle every fifth frame.
    emitDebt_ += std::max(0.f, emissionRate) * emitting;
    const int due = int(emitDebt_);
    emitDebt_ -= float(due);
    EmitAt(due, lastOrigin_, origin);
  }
  // Updated even while stopped, so a later Play does not spread particles along the way travelled
  // in between.
  lastOrigin_ = origin;
  hasLastOrigin_ = true;
  if (destroyWhenDone && !isAlive() && !gameObject().pendingRemoval()) Destroy(gameObject());
}

void ParticleSystem::Draw(Graphics& g) {
  if (particles_.empty()) return;
  if (!sprite && !dot_) dot_ = DefaultDot();
  const Sprite& s = sprite ? sprite : dot_;
  const float tw = float(s.texture->width()), th = float(s.texture->height());
  const float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.w) / tw;
  const float v0 = s.rect.y / th, v1 = (s.rect.y + s.rect.h) / th;
  const float longest = std::max({s.rect.w, s.rect.h, 1e-6f});
  // The longer side of the sprite spans the particle's size: a 16 x 32 sprite at size 1 is drawn
  // 0.5 by 1.
  const Vec2 aspect{s.rect.w / longest, s.rect.h / longest};
  const bool local = simulationSpace == Space::Local;
  const Transform::Affine m = transform().localToWorld();

  batch_.clear();
  batch_.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    const Color c = Color::Lerp(startColor, endColor, t);
    const float size = p.size * Mathf::LerpUnclamped(1.f, endSizeScale, t);
    // Only the centre goes through the matrix; the quad stays upright and its size in world units,
    // however the system is turned or scaled.
    const Vec2 at = local ? m.Apply(p.position) : p.position;
    const float hx = 0.5f * size * aspect.x, hy = 0.5f * size * aspect.y;
    const Vertex tl{{at.x - hx, at.y + hy}, c, {u0, v0}};
    const Vertex tr{{at.x + hx, at.y + hy}, c, {u1, v0}};
    const Vertex bl{{at.x - hx, at.y - hy}, c, {u0, v1}};
    const Vertex br{{at.x + hx, at.y - hy}, c, {u1, v1}};
    // Two triangles share the diagonal from tl to br and wind the same way, counter-clockwise with
    // y up.
    batch_.insert(batch_.end(), {tl, bl, br, tl, br, tr});
  }
  g.DrawTriangles(batch_, s.texture.get());
}

void ParticleSystem::WriteState(StateWriter& out) const {
  out.Field("isPlaying", playing_);
  out.Field("particleCount", particleCount());
  out.Field("emissionRate", emissionRate);
  out.Field("looping", looping);
}

}  // namespace sky
