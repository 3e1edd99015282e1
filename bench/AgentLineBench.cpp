// Cost and size of the agent mode's line (one JSON line a frame: the facts, the view, the
// floors, enemies, hazards, coins, props, walls and controls in view), built after each frame
// of a tapping climb started at floor 10 and at floor 1000 (every filler list spent). Only the
// line is timed; the frames run with the timer paused. Counters: its mean and largest size,
// and the mean game frame of the same climb on this thread's clock ("frameUs"), beside the
// line's own on that clock ("lineUs"), so the two compare without the process's other threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "GameSceneStart.h"
#include "platform/agent/Agent.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateWriter.h"
#include "platform/input/internal/InputControl.h"
#include "scenes/AgentFacts.h"

namespace {

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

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
  if (!bench::StartGameScene(engine, state)) return;
  long frame = 0;
  auto step = [&] {
    if (++frame % kTapEvery == 0) sky::InputControl::PushTap({360, 900}, 0, false);
    engine.RunFrames(1, false);
  };
  for (int f = 0; f < kWarmUp; ++f) step();
  sky::Agent agent;
  double bytes = 0, largest = 0, frameUs = 0, lineUs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double before = ThreadMicros();
    step();
    frameUs += ThreadMicros() - before;
    state.ResumeTiming();
    const double start = ThreadMicros();
    const std::string line = agent.ViewJson(engine, frame, [](sky::StateWriter& out) {
      out.Field("replaying", false);
      WriteAgentFacts(out);
    });
    lineUs += ThreadMicros() - start;
    bytes += double(line.size());
    largest = std::max(largest, double(line.size()));
  }
  state.counters["bytes"] = bytes / double(state.iterations());
  state.counters["largest"] = largest;
  state.counters["frameUs"] = frameUs / double(state.iterations());
  state.counters["lineUs"] = lineUs / double(state.iterations());
  engine.Shutdown();
  sky::Log::SetEcho(true);
}
BENCHMARK(BM_AgentLine)->Arg(10)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
