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
// is not fails) in the same view, in each of three games (seeds 1, 2 and 3), and reports the
// average of the three. Floor N is where the climb starts: its first floor placed is
// floor N, a boss floor for 10, 100 and 1000; the warm-up climbs past it, so the counters say
// which floors the measured frames saw ("from" and "to", the floor numbers placed while
// measuring) and what stood there on average ("flyers": flying enemies and sharks, whose
// rippling segments are reshaped in every physics step, the dearest thing on a floor;
// "bodies" and "colliders": every one in the scene; "ahead" and "aheadMost": the floors placed
// wholly above the view, on average and at the most, the tower built ahead of what is seen).
#include <benchmark/benchmark.h>

#include <algorithm>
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
constexpr int kSeeds = 3;        // games measured per case, seeds 1 to 3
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

// One seed's game for a case: the tower started at `startFloor` as `--floor` starts it; with
// `climbTo` > 0, the knight first climbs until that many floors have been placed (the world
// then stands as high as a real climb's: y = 15000 and more at floor 1000). Then the warm-up.
class Game {
 public:
  Game(bool draw, int startFloor, int climbTo, uint64_t seed) {
    sky::EngineConfig config;
    config.headless = true;
    config.render = draw;
    config.play = true;
    config.startFloor = startFloor;
    config.seed = seed;
    engine_ = std::make_unique<sky::Engine>(config);
    sky::Prefs::SetInt(PrefKeys::kPlayCount, 1);  // the regular tower, no tutorial floors
    RegisterScenes();
    if (!engine_->LoadFirstScene("levelScene") || !stageMaker::Instance ||
        !(pc_ = engine_->scene().FindObjectOfType<pcControl>())) {
      error_ = "the game scene is missing";
      return;
    }
    if (draw && !engine_->renderer()) {
      error_ = "no off-screen renderer";
      return;
    }
    climber_.emplace(*engine_, *pc_);
    bool going = true;
    while (going && stageMaker::Instance && stageMaker::Instance->totalFloorCount < climbTo) going = climber_->Frame(false);
    for (int f = 0; going && f < kWarmUp; ++f) going = climber_->Frame(draw);
    if (!going || !stageMaker::Instance) error_ = "the knight or the tower is gone";
  }
  ~Game() { engine_->Shutdown(); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  const char* error() const { return error_; }
  sky::Engine& engine() { return *engine_; }
  pcControl& pc() { return *pc_; }
  Climber& climber() { return *climber_; }
  // Floors whose base stands above the top of the view.
  int FloorsAhead() const {
    const sky::GameObject* camera = engine_->scene().Find("Main Camera");
    if (!camera) return 0;
    const float top = camera->transform().position().y + kHalfView;
    int ahead = 0;
    for (sky::GameObject* floor : engine_->scene().FindGameObjectsWithTag(sky::Tags::Floor))
      if (floor->transform().position().y > top) ++ahead;
    return ahead;
  }

 private:
  std::unique_ptr<sky::Engine> engine_;
  pcControl* pc_ = nullptr;
  std::optional<Climber> climber_;
  const char* error_ = nullptr;
};

// The same case for each of kSeeds seeds, one after the other (a seed's tower is built and
// warmed up outside the timing): the figures are the average over the seeds, so that a case
// does not hang on one seed's draws of what stands on its floors.
void Measure(benchmark::State& state, bool draw, int startFloor, int climbTo) {
  sky::Log::SetEcho(false);
  std::unique_ptr<Game> game;
  long frame = 0, outOfPlay = 0;
  int seed = 0;
  bool going = true;
  double from = 0, to = 0, floors = 0, climbed = 0, height = 0, objects = 0, difficulty = 0;
  double flyers = 0, bodies = 0, colliders = 0, ahead = 0, counts = 0;
  int aheadMost = 0;
  int floorsBefore = 0;
  float heightBefore = 0;
  // What the seed's game saw while measuring, added to the sums.
  auto tally = [&] {
    const stageMaker& maker = *stageMaker::Instance;
    from += double(floorsBefore);
    to += double(maker.totalFloorCount - 1);
    floors += double(maker.totalFloorCount - floorsBefore);
    climbed += double(game->pc().transform().position().y - heightBefore);
    height += double(game->pc().transform().position().y);
    objects += double(game->engine().scene().objectCount());
    difficulty += double(maker.difficulty);
  };
  for (auto _ : state) {
    if (frame % kMeasured == 0) {  // the next seed's game, not timed
      state.PauseTiming();
      if (game) tally();
      game.reset();
      game = std::make_unique<Game>(draw, startFloor, climbTo, uint64_t(++seed));
      if (game->error()) {
        state.SkipWithError(game->error());
        break;
      }
      floorsBefore = stageMaker::Instance->totalFloorCount;
      heightBefore = game->pc().transform().position().y;
      state.ResumeTiming();
    }
    going = game->climber().Frame(draw) && going;
    if (game->pc().dead || !game->pc().gameStarted) ++outOfPlay;
    if (++frame % kCountEvery == 0) {  // not timed
      state.PauseTiming();
      const sky::Scene& scene = game->engine().scene();
      flyers += double(scene.FindObjectsOfType<flyingEnemy>().size());
      bodies += double(scene.FindObjectsOfType<sky::Rigidbody2D>().size());
      colliders += double(scene.FindObjectsOfType<sky::Collider2D>().size());
      const int floorsAhead = game->FloorsAhead();
      ahead += double(floorsAhead);
      aheadMost = std::max(aheadMost, floorsAhead);
      ++counts;
      state.ResumeTiming();
    }
  }
  if (game && game->error()) {
    sky::Log::SetEcho(true);
    return;
  }
  if (!going) {
    state.SkipWithError("the knight is gone");
  } else if (outOfPlay > 0) {
    state.SkipWithError("the knight was dead or out of play in measured frames");
  } else {
    tally();
    // Which floors the measured frames saw: the numbers of the floors placed meanwhile.
    state.counters["from"] = from / seed;
    state.counters["to"] = to / seed;
    state.counters["flyers"] = flyers / counts;
    state.counters["bodies"] = bodies / counts;
    state.counters["colliders"] = colliders / counts;
    state.counters["ahead"] = ahead / counts;
    state.counters["aheadMost"] = double(aheadMost);
    // What was climbed while measuring: floors placed (and as many swept), height gained.
    state.counters["floors"] = floors / seed;
    state.counters["climbed"] = climbed / seed;
    state.counters["height"] = height / seed;
    state.counters["objects"] = objects / seed;
    state.counters["difficulty"] = difficulty / seed;
  }
  game.reset();
  sky::Log::SetEcho(true);
}

// Started at the floor as `--floor N` starts it, the world at the height of floor 0.
void BM_FloorGameFrame(benchmark::State& state) { Measure(state, false, int(state.range(0)), 0); }
BENCHMARK(BM_FloorGameFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured * kSeeds)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_FloorDrawnFrame(benchmark::State& state) { Measure(state, true, int(state.range(0)), 0); }
BENCHMARK(BM_FloorDrawnFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured * kSeeds)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Climbed there from floor 0: what piles up along a climb, and the world's height.
void BM_FloorClimbedGameFrame(benchmark::State& state) { Measure(state, false, 0, int(state.range(0))); }
BENCHMARK(BM_FloorClimbedGameFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured * kSeeds)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_FloorClimbedDrawnFrame(benchmark::State& state) { Measure(state, true, 0, int(state.range(0))); }
BENCHMARK(BM_FloorClimbedDrawnFrame)->Arg(10)->Arg(100)->Arg(1000)->Iterations(kMeasured * kSeeds)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
