// What one thing on a floor costs a game frame: a tower of bare floors (nothing on them but
// their surface) with `count` copies of one enemy or coin bunch spawned over the knight's floor,
// against the same tower with none. (frame with N - frame with none) / N is the cost of one;
// with the counts the floor benchmark reports (FloorHeightBench.cpp) it tells how much of a
// floor's frame is the content the floor's difficulty asks for. The knight runs along the
// first floor without jumping and cannot die, so nothing is met or swept; no drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "BareTower.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "scenes/EnemyTemplates.h"

namespace {

constexpr int kWarmUp = 120;    // the tower of bare floors stands in under a second
constexpr int kMeasured = 600;  // 10 s
// What is spawned, by the benchmark's first argument.
const char* const kKinds[] = {"flyingEnemy", "walker", "valkyrie", "imp", "floorCannon", "coinBunch"};

// Counts the root objects named `name`.
int Standing(const sky::Scene& scene, const std::string& name) {
  int n = 0;
  for (const auto& o : scene.objects())
    if (!o->transform().parent() && !o->pendingRemoval() && o->name() == name) ++n;
  return n;
}

void BM_ItemFrame(benchmark::State& state) {
  const std::string kind = kKinds[state.range(0)];
  const int count = int(state.range(1));
  sky::Log::SetEcho(false);
  sky::Engine engine(bench::PlayingHeadless());
  stageMaker* maker = bench::StartTower(engine, state, bench::BareFloor());
  if (!maker) return;
  pcControl* pc = bench::Knight(engine);
  bench::PlayUnharmed(engine, pc, kWarmUp);
  const sky::Template& item = kind == "coinBunch" ? maker->coinBunch : enemies::ByName(kind);
  // Over the first floor, out of the knight's reach: flyers stay in the air, walkers and
  // cannons come down on the floor above the knight's.
  for (int i = 0; i < count; ++i)
    engine.scene().Spawn(item, {float(i % 6) * 7 - 17.5f, 12 + float(i / 6) * 5, 0}, sky::Quat::Identity());
  engine.RunFrames(1);
  for (auto _ : state) bench::PlayUnharmed(engine, pc, 1);
  state.counters["standing"] = double(Standing(engine.scene(), kind));
  engine.Shutdown();
  sky::Log::SetEcho(true);
}
// {kind, count}: the bare tower, then twelve of each kind.
BENCHMARK(BM_ItemFrame)
    ->Args({0, 0})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {12}})
    ->Iterations(kMeasured)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
