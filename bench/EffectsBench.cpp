// Cost per frame of the effects a busy screen shows: a thousand live particles advanced and
// batched, and a knight-sized animator writing eight body parts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Graphics.h"

namespace {
// Takes the draw calls and keeps only a count, so the benchmark measures the effects alone.
class DiscardGraphics : public sky::Graphics {
 public:
  // Sums the vertices of all frames in a run and is not reset between them. It is handed to
  // DoNotOptimize after the loop, so the batches have a result the compiler must keep.
  size_t vertices = 0;
  void DrawSprite(const sky::Sprite&, const sky::Transform::Affine&, sky::Color, bool, bool) override {}
  void DrawTriangles(const std::vector<sky::Vertex>& v, const sky::Texture*) override { vertices += v.size(); }
  void DrawSpriteScreen(const sky::Sprite&, sky::Rect, sky::Color, sky::Rect, float, bool) override {}
  void FillRectScreen(sky::Rect, sky::Color) override {}
  void DrawTrianglesScreen(const std::vector<sky::Vertex>&, const sky::Texture*) override {}
  void DrawText(std::string_view, sky::Vec2, float, sky::Color, sky::TextAlign, float, sky::Color) override {}
  sky::Vec2 MeasureText(std::string_view, float) override { return {}; }
  sky::Vec2 WorldToScreen(sky::Vec2 world) const override { return world; }
};

// The caller must hold the returned engine for as long as it uses objects of its scene. The log
// echo is left off afterwards.
std::unique_ptr<sky::Engine> HeadlessEngine() {
  sky::Log::SetEcho(false);
  sky::EngineConfig config;
  config.render = false;
  return std::make_unique<sky::Engine>(config);
}

void BM_ThousandParticlesAdvanceAndDraw(benchmark::State& state) {
  auto engine = HeadlessEngine();
  auto& ps = engine->scene().CreateObject("fx").AddComponent<sky::ParticleSystem>();
  // With no emission rate and no play on awake, the particles come from the single Emit below,
  // outside the timed loop, so the load does not depend on how many iterations are run.
  ps.emissionRate = 0;
  ps.playOnAwake = false;
  ps.gravityModifier = 1;
  // At 1/60 s per iteration a lifetime of 1e6 s lasts 60 million iterations, so particles do not
  // expire during the run and lighten the later frames.
  ps.startLifetime = {1e6f, 1e6f};
  ps.Emit(1000);
  DiscardGraphics g;
  for (auto _ : state) {
    ps.Advance(1.f / 60.f);
    ps.Draw(g);
  }
  benchmark::DoNotOptimize(g.vertices);
}
BENCHMARK(BM_ThousandParticlesAdvanceAndDraw)->MeasureProcessCPUTime();

void BM_AnimatorEightPartRunCycle(benchmark::State& state) {
  auto engine = HeadlessEngine();
  sky::GameObject& knight = engine->scene().CreateObject("knight");
  auto run = std::make_shared<sky::AnimationClip>("run", 0.5f, true);
  for (int part = 0; part < 8; ++part) {
    // The same string names the child object and addresses its curves. The two have to agree, or
    // the keys would have no body part to write to.
    std::string path = "part" + std::to_string(part);
    engine->scene().CreateObject(path, &knight.transform());
    // Poses are 1/12 s apart: the sixth starts at 5/12 s and fills the clip out to its 0.5 s
    // length. At 60 steps a second each pose spans five steps.
    for (int pose = 0; pose < 6; ++pose) {
      // Subtracting the part number gives each part its own angles: pose 2 of part 3 is 17.
      run->AddKey(path, "localRotationZ", pose / 12.f, float(pose * 10 - part))
          .SetInterpolation(sky::CurveInterpolation::Step);
      run->AddKey(path, "localPosition.y", pose / 12.f, float(pose % 2));
    }
  }
  run->AddEvent(0.1f, "PlayFootstep");
  auto controller = std::make_shared<sky::AnimatorController>();
  controller->AddState("run", run);
  auto& animator = knight.AddComponent<sky::Animator>(controller);
  for (auto _ : state) animator.Advance(1.f / 60.f);
}
BENCHMARK(BM_AnimatorEightPartRunCycle)->MeasureProcessCPUTime();
}  // namespace
