// Cost of one game frame with the tower full of long floors at difficulty 9, every filler
// list spent (eight actions on each floor: walkers, flyers, valkyries, floor cannons, spiked
// balls and coin bricks), against the same tower of bare floors. The knight runs without
// dying, so both measure the same stretch of play; no drawing.
#include <benchmark/benchmark.h>

#include "BareTower.h"
#include "scenes/ClimbFloorTemplates.h"

namespace {

constexpr int kWarmUp = 120;    // the tower fills in under a second
constexpr int kMeasured = 600;  // 10 s of play

void BM_FilledFloorsFrame(benchmark::State& state) {
  const bool filled = state.range(0) != 0;
  sky::Log::SetEcho(false);
  sky::Engine engine(bench::PlayingHeadless());
  stageMaker* maker = bench::StartTower(engine, state, filled ? floors::Long() : bench::BareFloor());
  if (!maker) return;
  maker->difficulty = 9;
  pcControl* pc = bench::Knight(engine);
  bench::PlayUnharmed(engine, pc, kWarmUp);
  for (auto _ : state) bench::PlayUnharmed(engine, pc, 1);
  state.counters["objects"] = double(engine.scene().objectCount());
  engine.Shutdown();
  sky::Log::SetEcho(true);
}
// 0: bare floors; 1: long floors at difficulty 9.
BENCHMARK(BM_FilledFloorsFrame)->Arg(0)->Arg(1)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond);

}  // namespace
