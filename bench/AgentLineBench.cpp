// Cost and size of the agent mode's line (one JSON line a frame: the facts, the view, the
// floors, enemies, hazards, coins, props, walls and controls in view), built after each frame
// of a tapping climb started at floor 10 and at floor 1000 (every filler list spent). Only the
// line is timed; the frames run with the timer paused. Counters: its mean and largest size.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/agent/Agent.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateWriter.h"
#include "platform/input/internal/InputControl.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "scenes/AgentFacts.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kTapEvery = 45;
constexpr int kWarmUp = 300;
constexpr int kMeasured = 1200;

void BM_AgentLine(benchmark::State& state) {
  sky::Log::SetEcho(false);
  sky::EngineConfig config;
  config.headless = true;
  config.play = true;
  config.startFloor = int(state.range(0));
  sky::Engine engine(config);
  sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);
  RegisterScenes();
  if (!engine.LoadFirstScene("levelScene")) {
    state.SkipWithError("the game scene is missing");
    return;
  }
  long frame = 0;
  auto step = [&] {
    if (++frame % kTapEvery == 0) sky::InputControl::PushTap({360, 900}, 0, false);
    engine.RunFrames(1, false);
  };
  for (int f = 0; f < kWarmUp; ++f) step();
  double bytes = 0, largest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    step();
    state.ResumeTiming();
    const std::string line = sky::Agent::ViewJson(engine, frame, [](sky::StateWriter& out) {
      out.Field("replaying", false);
      WriteAgentFacts(out);
    });
    bytes += double(line.size());
    largest = std::max(largest, double(line.size()));
  }
  state.counters["bytes"] = bytes / double(state.iterations());
  state.counters["largest"] = largest;
  engine.Shutdown();
  sky::Log::SetEcho(true);
}
BENCHMARK(BM_AgentLine)->Arg(10)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
