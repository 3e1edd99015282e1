// Cost of one game frame at floors 10, 100 and 1000 of the climb, the tower started there as
// `--floor N` starts it (the floor count, and the difficulty of every boss floor below it, so
// at 100 and 1000 every filler list is spent). The knight keeps climbing all the time: it
// taps every 0.75 s, cannot die, and when it has not got higher by itself it is lifted onto
// the next floor up every 1.5 s, so floors are spawned, filled and swept during the measured
// frames as in a real climb. Without drawing (every per-frame call, the physics steps and
// their contacts) and drawn on the off-screen software renderer as a headless screenshot
// frame is. The BM_FloorClimbed cases climb there from floor 0 first: what a long climb piles
// up, and a world as high as a real climb's. The engine runs on one thread; the CPU time is
// the whole process's all the same.
//
// Every case measures the same 1200 frames with the knight in play and alive (a case where it
// is not fails) in the same view. Floor N is where the climb starts: its first floor placed is
// floor N, a boss floor for 10, 100 and 1000; the warm-up climbs past it, so the counters say
// which floors the measured frames saw ("from" and "to", the floor numbers placed while
// measuring) and what stood there on average ("flyers": flying enemies and sharks, whose
// rippling segments are rebuilt in every physics step, the dearest thing on a floor;
// "bodies" and "colliders": every one in the scene).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/input/internal/InputControl.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/Prefs.h"
#include "enemies/flyingEnemy.h"
#include "platform/physics/Collider2D.h"
#include "player/pcControl.h"
#include "run/PrefKeys.h"
#include "scenes/Scenes.h"
#include "stage/stageMaker.h"

namespace {

constexpr int kTapEvery = 45;    // frames: 0.75 s
constexpr int kLiftEvery = 90;   // frames: 1.5 s, a floor climbed every 1.5 s at the least
constexpr int kWarmUp = 600;     // 10 s: the tower full, several floors swept
constexpr int kMeasured = 1200;  // 20 s of climbing, about 13 floors
constexpr int kCountEvery = 60;  // frames between two counts of what stands in the scene
const sky::Vec2 kTapAt{360, 900};
constexpr float kOnFloor = 0.2f;  // feet this far over a floor's base
constexpr float kHalfView = 44.45f;  // the view's half height
constexpr float kCameraOver = 30;    // the camera's height over the knight

// Drives the knight up the tower.
class Climber {
 public:
  Climber(sky::Engine& engine, pcControl& pc) : engine_(engine), pc_(&pc), camera_(engine.scene().Find("Main Camera")) {}

  // Runs one frame; false (and nothing run) once the knight or the camera is gone.
  bool Frame(bool draw) {
    if (!pc_ || !camera_) return false;
    ++frame_;
    pc_->invunerable = true;
    if (frame_ % kTapEvery == 0) sky::InputControl::PushTap(kTapAt, 0, false);
    if (!pc_->donkeyCannoning) {  // a tap fires it from there
      if (Feet() < ViewBottom())
        Rescue();
      else if (frame_ % kLiftEvery == 0)
        Lift();
    }
    engine_.RunFrames(1, draw);
    return true;
  }

 private:
  float Feet() const { return pc_->transform().position().y; }
  float ViewBottom() const { return camera_->transform().position().y - kHalfView; }

  // The base of the lowest floor over `y`, or of the highest floor (`top`).
  std::optional<float> FloorAbove(float y, bool top = false) const {
    std::optional<float> found;
    for (sky::GameObject* floor : engine_.scene().FindGameObjectsWithTag(sky::Tags::Floor)) {
      const float base = floor->transform().position().y;
      if (top ? (!found || base > *found) : (base > y && (!found || base < *found))) found = base;
    }
    return found;
  }

  void PutOn(float base) {
    const sky::Vec3 at = pc_->transform().position();
    pc_->transform().SetPosition({at.x, base + kOnFloor, at.z});
    if (pc_->thisRigidbody) pc_->thisRigidbody->SetVelocity({0, 0});
    liftedTo_ = base + kOnFloor;
  }

  // Onto the next floor up, unless it got higher by itself since the last lift.
  void Lift() {
    if (Feet() > liftedTo_ + 1) {
      liftedTo_ = Feet();
      return;
    }
    if (auto base = FloorAbove(Feet() + 1)) PutOn(*base);
  }

  // Fallen out of the view, where it would have died (the view ran on above the tower after a
  // cannon shot, say): onto the lowest floor in view, or onto the top floor with the view
  // brought down to it.
  void Rescue() {
    if (auto base = FloorAbove(ViewBottom())) {
      PutOn(*base);
    } else if (auto top = FloorAbove(0, true)) {
      PutOn(*top);
      const sky::Vec3 cam = camera_->transform().position();
      camera_->transform().SetPosition({cam.x, *top + kCameraOver, cam.z});
    }
  }

  sky::Engine& engine_;
  sky::Ref<pcControl> pc_;
  sky::Ref<sky::GameObject> camera_;
  long frame_ = 0;
  float liftedTo_ = 0;
};

// The tower started at `startFloor` as `--floor` starts it; with `climbTo` > 0, the knight
// first climbs until that many floors have been placed (the world then stands as high as a
// real climb's: y = 15000 and more at floor 1000). Then the warm-up, then the measured frames.
void Measure(benchmark::State& state, bool draw, int startFloor, int climbTo) {
  sky::Log::SetEcho(false);
  sky::EngineConfig config;
  config.headless = true;
  config.render = draw;
  config.play = true;
  config.startFloor = startFloor;
  sky::Engine engine(config);
  sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);  // the regular tower, no tutorial floors
  RegisterScenes();
  pcControl* pc = nullptr;
  if (!engine.LoadFirstScene("levelScene") || !stageMaker::Instance ||
      !(pc = engine.scene().FindObjectOfType<pcControl>())) {
    state.SkipWithError("the game scene is missing");
    return;
  }
  if (draw && !engine.renderer()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  Climber climber(engine, *pc);
  bool going = true;
  while (going && stageMaker::Instance && stageMaker::Instance->totalFloorCount < climbTo) going = climber.Frame(false);
  for (int f = 0; going && f < kWarmUp; ++f) going = climber.Frame(draw);
  if (!going || !stageMaker::Instance) {
    state.SkipWithError("the knight or the tower is gone");
    return;
  }
  const stageMaker& maker = *stageMaker::Instance;
  const int floorsBefore = maker.totalFloorCount;
  const float heightBefore = pc->transform().position().y;
  long frame = 0, outOfPlay = 0;
  double flyers = 0, bodies = 0, colliders = 0, counts = 0;
  for (auto _ : state) {
    going = climber.Frame(draw) && going;
    if (pc->dead || !pc->gameStarted) ++outOfPlay;
    if (++frame % kCountEvery == 0) {  // not timed
      state.PauseTiming();
      const sky::Scene& scene = engine.scene();
      flyers += double(scene.FindObjectsOfType<flyingEnemy>().size());
      bodies += double(scene.FindObjectsOfType<sky::Rigidbody2D>().size());
      colliders += double(scene.FindObjectsOfType<sky::Collider2D>().size());
      ++counts;
      state.ResumeTiming();
    }
  }
  if (!going) {
    state.SkipWithError("the knight is gone");
    return;
  }
  if (outOfPlay > 0) {
    state.SkipWithError("the knight was dead or out of play in measured frames");
    return;
  }
  // Which floors the measured frames saw: the numbers of the floors placed meanwhile.
  state.counters["from"] = double(floorsBefore);
  state.counters["to"] = double(maker.totalFloorCount - 1);
  state.counters["flyers"] = flyers / counts;
  state.counters["bodies"] = bodies / counts;
  state.counters["colliders"] = colliders / counts;
  // What was climbed while measuring: floors placed (and as many swept), height gained.
  state.counters["floors"] = double(maker.totalFloorCount - floorsBefore);
  state.counters["climbed"] = double(pc->transform().position().y - heightBefore);
  state.counters["height"] = double(pc->transform().position().y);
  state.counters["objects"] = double(engine.scene().objectCount());
  state.counters["difficulty"] = double(maker.difficulty);
  engine.Shutdown();
  sky::Log::SetEcho(true);
}

// Started at the floor as `--floor N` starts it, the world at the height of floor 0.
void BM_FloorGameFrame(benchmark::State& state) { Measure(state, false, int(state.range(0)), 0); }
BENCHMARK(BM_FloorGameFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_FloorDrawnFrame(benchmark::State& state) { Measure(state, true, int(state.range(0)), 0); }
BENCHMARK(BM_FloorDrawnFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Climbed there from floor 0: what piles up along a climb, and the world's height.
void BM_FloorClimbedGameFrame(benchmark::State& state) { Measure(state, false, 0, int(state.range(0))); }
BENCHMARK(BM_FloorClimbedGameFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_FloorClimbedDrawnFrame(benchmark::State& state) { Measure(state, true, 0, int(state.range(0))); }
BENCHMARK(BM_FloorClimbedDrawnFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
