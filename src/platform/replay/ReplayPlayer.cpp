/*
 * Plays a recorded session again and compares it with the recording as it goes. The constructor
 * puts the recorded options, seed and saved keys in place, then loads the first scene; each Step
 * feeds one frame's events, runs that frame and compares what is due. Sandbox answers and run
 * marks come in as callbacks while the engine works, and separate cursors walk the recording's
 * events, checks and answers. Finish shuts the engine down and reports what the recording still
 * expected. The first mismatch is the one kept, so the order of the comparisons decides which
 * message a caller sees.
 */
#include "platform/replay/ReplayPlayer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/app/Engine.h"
#include "platform/replay/StateDigest.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/internal/InputControl.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/services/Deliveries.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/Services.h"
#include "platform/storage/SettingsStore.h"

namespace sky {
namespace fs = std::filesystem;
namespace {

using Kind = Replay::Event::Kind;

// The clock's tick count keeps folder names of different players apart. When the folder cannot be
// made the result is empty, and the destructor then has nothing to remove.
std::string MakeScratchFolder() {
  std::error_code ec;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path dir = fs::temp_directory_path(ec) / ("skyclimb-replay-" + std::to_string(stamp));
  fs::create_directories(dir, ec);
  return ec ? std::string() : dir.string();
}

std::string EndText(const Replay::Run& r) {
  return "end at frame " + std::to_string(r.endFrame) + " with score " + std::to_string(r.score);
}

}  // namespace

// The order matters: the services are configured before the engine exists, the settings are filled
// before any scene can read them, and the listeners are in place before the first scene loads, so
// whatever is reported during loading counts as frame 0.
ReplayPlayer::ReplayPlayer(const Replay& replay, const std::function<void()>& registerScenes, Setup setup)
    : replay_(replay), setup_(setup), scratch_(MakeScratchFolder()), bestScore_(replay.bestScore) {
  door_ = BestReplay::Open(this);
  SandboxOptions sandbox;
  // Options that do not parse cost a warning, not the replay.
  if (auto error = SandboxOptions::Parse(replay_.sandbox, sandbox)) Log::Warn("replay: sandbox options " + *error);
  Services::Configure(sandbox, scratch_, true);
  Services::sandboxSocial().SeedScores(replay_.socialScores);

  EngineConfig config;
  config.headless = true;
  config.window = setup.window;
  config.render = setup.render;
  config.audioDevice = setup.window;  // a replay in a window sounds as the game did
  config.audioInBackground = true;
  config.seed = replay_.seed;
  config.play = replay_.play;
  config.startFloor = replay_.startFloor;
  config.dataDir = "";  // in-memory settings: the player's own are never opened
  engine_ = std::make_unique<Engine>(config);
  SettingsStore& store = engine_->settings();
  // Emptied first, so that the game finds exactly the recorded keys.
  store.DeleteAll();
  for (const Replay::SavedKey& k : replay_.savedKeys) {
    if (k.isText) store.SetString(k.key, k.text);
    else store.SetInt(k.key, k.number);
  }

  RunMarks::SetListener(this);
  Deliveries::SetObserver([this](Deliveries::Id id) {
    // Answers are compared by their place in the order. If the recording has call 3 at frame 12
    // and it comes at frame 13, the ids agree but the frames do not, and that is a divergence.
    if (nextAnswer_ < replay_.answers.size()) {
      const Replay::Answer& want = replay_.answers[nextAnswer_];
      if (want.frame != frame_ || want.id != id)
        Diverged("frame " + std::to_string(frame_) + ": the sandbox answered call " + std::to_string(id) +
                 " where the recording has call " + std::to_string(want.id) + " answered at frame " +
                 std::to_string(want.frame));
    } else {
      Diverged("frame " + std::to_string(frame_) + ": the sandbox answered call " + std::to_string(id) +
               ", an answer the recording does not have");
    }
    // Moves on after a mismatch too; Finish takes what lies beyond this cursor as never answered.
    ++nextAnswer_;
  });
  if (registerScenes) registerScenes();
  ready_ = engine_->LoadFirstScene(replay_.firstScene);
}

// Finish comes first, while the listeners are still attached, because the shutdown may end an open
// run and that end has to be compared. The observer holds this object, so it is taken off before
// the members go.
ReplayPlayer::~ReplayPlayer() {
  Finish();
  engine_.reset();
  Deliveries::SetObserver(nullptr);
  RunMarks::SetListener(nullptr);
  // A fresh set without files lets go of the scratch folder before it goes.
  Services::Configure(SandboxOptions{}, "", true);
  std::error_code ec;
  if (!scratch_.empty()) fs::remove_all(scratch_, ec);
  BestReplay::Close(this, door_);
}

void ReplayPlayer::Feed(const Replay::Event& e) {
  switch (e.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Cancel: {
      const InputControl::RawKind raw = e.kind == Kind::Down   ? InputControl::RawKind::Down
                                        : e.kind == Kind::Move ? InputControl::RawKind::Move
                                        : e.kind == Kind::Up   ? InputControl::RawKind::Up
                                                               : InputControl::RawKind::Cancel;
      InputControl::Push({raw, e.finger, {e.x, e.y}, e.bypassUi});
      break;
    }
    case Kind::Key: KeyboardControl::Press(KeyCode(e.key)); break;
    // A kill is replayed as a message to every live component of the current scene.
    case Kind::Kill: engine_->scene().ForEachLive([](Component& c) { (void)c.ReceiveMessage("kill"); }); break;
    case Kind::Focus: engine_->SetFocus(true); break;
    case Kind::Blur: engine_->SetFocus(false); break;
  }
}

// Frames count from 1: the first call raises frame_ to 1, feeds the events marked 1 and runs
// frames[0]. The number goes up before anything is fed, so callbacks during the frame carry the
// same number the recorder gave them.
bool ReplayPlayer::Step(bool draw) {
  if (!ready_ || finished_ || done() || engine_->quitRequested()) return false;
  ++frame_;
  Log::SetFrame(frame_);
  // The events must be in frame order, since the cursor stops at the first one that belongs to
  // another frame.
  while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame == frame_)
    Feed(replay_.events[nextEvent_++]);
  const Replay::FrameTime& t = replay_.frames[size_t(frame_ - 1)];
  inFrame_ = true;
  engine_->Frame(t.dt, t.real, draw);
  inFrame_ = false;
  digestDue_ = true;
  // Compared before a run that ended in this frame, so a differing state is reported as such and
  // not as a run's differing digest.
  if (nextCheck_ < replay_.checks.size() && replay_.checks[nextCheck_].frame == frame_) {
    if (replay_.checks[nextCheck_].digest != Digest())
      Diverged("frame " + std::to_string(frame_) + ": the state digest differs from the recording's");
    ++nextCheck_;
  }
  // A run that ended inside the frame waited until here, because its digest covers the state after
  // the whole frame.
  if (ending_) {
    Replay::Run run = *ending_;
    ending_.reset();
    CheckRun(run);
  }
  return true;
}

// A second call does nothing, and Step returns false from here on.
void ReplayPlayer::Finish() {
  if (finished_ || !engine_) return;
  finished_ = true;
  if (!done() && ready_)
    Diverged("frame " + std::to_string(frame_) + ": the game quit before the recording's last frame " +
             std::to_string(replay_.frameCount()));
  (void)Digest();       // the last frame's state, before the scene goes
  engine_->Shutdown();  // a run still open ends with the session, as it did when recorded
  // Looked at after the shutdown, which may have added the last run. With two recorded runs and
  // one replayed, the message names run 2.
  if (runs_.size() < replay_.runs.size())
    Diverged("the end: run " + std::to_string(runs_.size() + 1) + " never ended; the recording has it " +
             EndText(replay_.runs[runs_.size()]));
  if (nextAnswer_ < replay_.answers.size())
    Diverged("the end: the sandbox never answered call " + std::to_string(replay_.answers[nextAnswer_].id) +
             ", which the recording has answered at frame " + std::to_string(replay_.answers[nextAnswer_].frame));
}

// A start while another run is open replaces it; the earlier one never reaches runs_.
void ReplayPlayer::RunStarted() {
  Replay::Run run;
  run.startFrame = frame_;
  open_ = run;
}

void ReplayPlayer::RunEnded(int score) {
  if (!open_) return;
  Replay::Run run = *open_;
  open_.reset();
  run.endFrame = frame_;
  run.score = score;
  // Outside a frame, as in the shutdown, no later step would pick the run up, so it is checked at
  // once against the last frame's digest.
  if (inFrame_) ending_ = run;
  else CheckRun(run);
}

// Worked out at most once per frame, so a check and a run end in the same frame share one pass
// over the scene. Finish calls it before the shutdown so that a run ending there gets the cached
// value. Before the first frame it is 0.
std::uint64_t ReplayPlayer::Digest() {
  if (digestDue_) lastDigest_ = StateDigest::Of(engine_->scene());
  digestDue_ = false;
  return lastDigest_;
}

void ReplayPlayer::CheckRun(const Replay::Run& ended) {
  Replay::Run run = ended;
  // The recorder's FinishRun mixes in the score the same way; the two have to change together or
  // every recorded run would differ.
  run.digest = StateDigest::Mix(Digest(), std::uint64_t(std::int64_t(run.score)));
  const size_t n = runs_.size();
  runs_.push_back(run);
  // Keeps bestAvailable in step with the session: a first score above 0 turns it on for the scenes
  // that follow.
  bestScore_ = std::max(bestScore_, run.score);
  if (n >= replay_.runs.size()) return;  // the recording was written before this run ended
  const Replay::Run& want = replay_.runs[n];
  const std::string which = "run " + std::to_string(n + 1) + " ";
  const std::string at = "frame " + std::to_string(run.endFrame) + ": ";
  // One message per run, the earliest cause first: a wrong start hides a wrong end, and a wrong
  // end or score hides the digest, which could hardly agree then.
  if (run.startFrame != want.startFrame)
    Diverged("frame " + std::to_string(run.startFrame) + ": " + which +
             "started; the recording has it start at frame " + std::to_string(want.startFrame));
  else if (run.endFrame != want.endFrame || run.score != want.score)
    Diverged(at + which + "ended with score " + std::to_string(run.score) + "; the recording has it " + EndText(want));
  else if (run.digest != want.digest)
    Diverged(at + which + "ended in another state than the recording's (its digest differs)");
}

void ReplayPlayer::Diverged(const std::string& what) {
  // Later mismatches are mostly consequences of the first, so they are dropped.
  if (!divergence_) divergence_ = what;
}

}  // namespace sky
