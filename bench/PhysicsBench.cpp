// Cost of one engine frame with the physics the game runs: a crowd of dynamic bodies on
// static floors, and a sweeper trigger moved up through many static triggers.
#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {
using namespace sky;

std::unique_ptr<Engine> MakeEngine() {
  Log::SetEcho(false);
  EngineConfig config;
  config.render = false;
  return std::make_unique<Engine>(config);
}

GameObject& Box(Scene& scene, Vec2 at, Vec2 size, bool trigger) {
  GameObject& o = scene.CreateObject("box");
  o.transform().SetPosition(at);
  o.AddComponent<BoxCollider2D>(size).SetTrigger(trigger);
  return o;
}

// A behaviour with a little per-frame work, like a game object's own Update.
class Bob : public Component {
 public:
  void Update() override { phase += Time::deltaTime(); }
  float phase = 0;
};

void BM_FrameWith500DynamicBodies(benchmark::State& state) {
  auto engine = MakeEngine();
  Scene& scene = engine->scene();
  const Sprite sprite = Sprite::Whole(Texture::FromPixels(8, 8, std::vector<uint32_t>(64, 0xffd36eff)));
  // Ten floors of fifty boxes each, stacked two high so that bodies rest on bodies too.
  for (int floor = 0; floor < 10; ++floor) {
    const float y = float(floor) * 12;
    Box(scene, {0, y}, {60, 1}, false);
    for (int i = 0; i < 50; ++i) {
      GameObject& o = Box(scene, {-25.f + float(i % 25) * 2.f, y + 1.5f + float(i / 25) * 1.2f}, {1, 1}, false);
      o.AddComponent<Rigidbody2D>().SetGravityScale(5);
      o.AddComponent<SpriteRenderer>().sprite = sprite;
      o.AddComponent<Bob>();
    }
  }
  engine->RunFrames(120);  // settle
  for (auto _ : state) engine->RunFrames(1);
  state.SetLabel("500 objects with bodies, sprites and an Update, 10 floors");
}
BENCHMARK(BM_FrameWith500DynamicBodies)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_FrameWithSweeperThrough200Triggers(benchmark::State& state) {
  auto engine = MakeEngine();
  Scene& scene = engine->scene();
  for (int i = 0; i < 200; ++i) Box(scene, {float(i % 10) * 4.f - 20.f, float(i / 10) * 3.f}, {1, 1}, true);
  for (int i = 0; i < 20; ++i) Box(scene, {0, float(i) * 3.f + 1.5f}, {40, 0.5f}, false);
  GameObject& sweeper = Box(scene, {0, -10}, {50, 2}, true);
  auto& rb = sweeper.AddComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  engine->RunFrames(2);
  float y = -10;
  for (auto _ : state) {
    // Moved by its transform as the camera climbs; wraps round to keep passing the triggers.
    y = y > 70 ? -10 : y + 0.5f;
    sweeper.transform().SetPosition({0, y});
    engine->RunFrames(1);
  }
  state.SetLabel("200 static triggers, 20 floors, kinematic sweeper");
}
BENCHMARK(BM_FrameWithSweeperThrough200Triggers)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
