/*
 * Runs particle systems for a known number of 1/60 s frames and compares counts, positions and
 * drawn vertices with values worked out by hand. Make gives each test a system with a fixed
 * one-second lifetime, and the test then sets what it needs before stepping. Drawing is checked
 * through FxRecordingGraphics. The last test compares two runs from one seed to show that effects
 * leave the game's random numbers alone.
 */
#include <vector>

#include "EngineFixture.h"
#include "FxRecordingGraphics.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/effects/ParticleSystem.h"

using namespace sky;

namespace {
// Draws from the game's generator every frame, as gameplay code does.
class Gambler : public Component {
 public:
  void Update() override { draws.push_back(Random::value()); }
  std::vector<float> draws;
};
}  // namespace

class ParticleSystemTest : public EngineTest {
 protected:
  ParticleSystem& Make(float emissionRate, bool playOnAwake = true) {
    GameObject& o = scene().CreateObject("fx");
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.emissionRate = emissionRate;
    ps.playOnAwake = playOnAwake;
    // Equal ends of the range take chance out of it, so the moment of death can be predicted.
    ps.startLifetime = {1, 1};
    return ps;
  }
};

TEST_F(ParticleSystemTest, EmittedParticlesFallAndDieAfterTheirLifetime) {
  ParticleSystem& ps = Make(0, false);
  ps.startSpeed = {0, 0};
  ps.gravityModifier = 1;
  ps.maxParticles = 8;
  ps.Emit(5);
  EXPECT_EQ(ps.particleCount(), 5);
  EXPECT_FALSE(ps.isPlaying());
  ps.Emit(5);
  EXPECT_EQ(ps.particleCount(), 8);  // capped
  Frames(30);
  ASSERT_EQ(ps.particleCount(), 8);
  for (int i = 0; i < ps.particleCount(); ++i) {
    // Half a second of free fall: about 9.81 / 2 * 0.5² = 1.23 units down.
    EXPECT_NEAR(ps.ParticlePosition(i).y, -1.23f, 0.05f);
    EXPECT_FLOAT_EQ(ps.ParticlePosition(i).x, 0);
  }
  // 30 + 31 = 61 frames, one past the 60 of a one-second life.
  Frames(31);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionRateOverTimeAndStopKeepsLiveParticles) {
  ParticleSystem& ps = Make(20);
  ps.startLifetime = {10, 10};
  // Two seconds at 20 per second give 40, and a ten-second life means none has died yet.
  Frames(120);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_NEAR(ps.particleCount(), 40, 1);
  ps.Stop();
  Frames(60);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_NEAR(ps.particleCount(), 40, 1);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);

  ParticleSystem& once = Make(20);
  once.startLifetime = {10, 10};
  once.looping = false;
  once.duration = 0.5f;
  once.burstCount = 5;
  // The one-shot run lasts 0.5 s: 0.5 * 20 = 10 particles plus the burst of 5, with no more in the
  // second half of these 60 frames.
  Frames(60);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_NEAR(once.particleCount(), 5 + 10, 1);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleInOneBatchFadingWithAge) {
  ParticleSystem& ps = Make(0, false);
  ps.startSize = {2, 2};
  ps.endSizeScale = 0.5f;
  ps.startColor = Color(1, 0.5f, 0, 1);
  ps.Emit(3);
  Frames(30);  // half-way through a one-second life
  FxRecordingGraphics g;
  ps.Draw(g);
  ASSERT_EQ(g.triangles.size(), 1u);
  const auto& batch = g.triangles[0];
  // Two triangles of three vertices make each quad, so 3 particles take 18 vertices.
  ASSERT_EQ(batch.vertices.size(), 3u * 6u);
  ASSERT_NE(batch.texture, nullptr);  // the default soft dot
  for (const Vertex& v : batch.vertices) {
    EXPECT_NEAR(v.color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(v.color.r, 1);
  }
  // Quad width: start size 2 shrinking towards 1, so 1.5 at half life.
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < 6; ++i) {
    minX = std::min(minX, batch.vertices[size_t(i)].position.x);
    maxX = std::max(maxX, batch.vertices[size_t(i)].position.x);
  }
  EXPECT_NEAR(maxX - minX, 1.5f, 0.03f);

  ps.Clear();
  FxRecordingGraphics empty;
  ps.Draw(empty);
  EXPECT_TRUE(empty.triangles.empty());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
  for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
    ParticleSystem& ps = Make(0, false);
    ps.simulationSpace = space;
    ps.startSpeed = {0, 0};
    ps.Emit(1);
    Frames(1);
    ps.transform().SetPosition({10, 0, 0});
    const float expected = space == ParticleSystem::Space::World ? 0.f : 10.f;
    EXPECT_FLOAT_EQ(ps.ParticlePosition(0).x, expected);
  }
}

TEST_F(ParticleSystemTest, EffectsNeverShiftTheGamesRandomSequence) {
  auto run = [&](bool withParticles) {
    Random::Seed(42);
    GameObject& o = scene().CreateObject("game");
    Gambler& gambler = o.AddComponent<Gambler>();
    // The quiet run has a system too, with rate 0, so the runs differ in emitted particles and not
    // in the objects present.
    ParticleSystem& ps = Make(withParticles ? 120.f : 0.f);
    ps.startSpeed = {1, 8};
    ps.startLifetime = {0.2f, 2};
    ps.startSize = {0.5f, 1.5f};
    if (withParticles) ps.Emit(50);
    Frames(30);
    EXPECT_EQ(ps.particleCount() > 0, withParticles);
    // Otherwise this Gambler would go on drawing numbers during the second run and shift its
    // sequence.
    Component::Destroy(o);
    return gambler.draws;
  };
  const std::vector<float> quiet = run(false);
  const std::vector<float> busy = run(true);
  // One draw per frame for 30 frames; without this check two empty lists would compare equal.
  ASSERT_EQ(quiet.size(), 30u);
  EXPECT_EQ(quiet, busy);
}
