#pragma once
// ReplayRecorder: records a session from its launch (see Replay): made before the engine's
// first scene, it takes the saved keys as they stand (Begin), then hears every finger event,
// key press, script "kill" and change of focus as it is fed in, every frame's duration and
// real time (it observes the engine it is attached to, see Engine::FrameObserver), every
// sandbox answer as it is delivered, and the game's runs (RunMarks). After each frame it takes the state digest, and
// keeps it every Replay::kCheckEvery frames.
//
// When a run ends, the recording up to that point is written to the replays folder (unless
// there is none): as "recent-<time>-<n>.skyreplay", keeping the kKeepRecent newest, and also
// as "best.skyreplay" when the run's score beat the best recording's. Each file is written to
// a temporary name and renamed, so a reader never sees half of one. A session longer than
// Replay::kMaxFrames stops recording (one log line) and writes nothing more.
//
// One recorder at a time: it takes the input queue's, the keyboard's and the sandbox's
// observers and the run marks while it lives, and answers the menu's BestReplay door. Whoever
// attaches it to an engine (SessionHost) detaches it, or lets the engine go first.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/Engine.h"
#include "platform/replay/BestReplay.h"
#include "platform/replay/Replay.h"
#include "platform/app/RunMarks.h"

namespace sky {

class Scene;
class SettingsStore;

class ReplayRecorder : public Engine::FrameObserver, public RunMarks::Listener, public BestReplay::Source {
 public:
  static constexpr int kKeepRecent = 5;
  static constexpr const char* kBestFile = "best.skyreplay";
  static constexpr const char* kFolder = "replays";

  // `header`: the build, seed, options and first scene (its lists are ignored). `folder`: the
  // replays folder, created when the first file is written ("" keeps it in memory only).
  ReplayRecorder(Replay header, std::string folder);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // The saved keys as they stand before the first scene.
  void Begin(const SettingsStore& store);
  // The engine's frame, before and after it runs.
  void BeforeFrame(float dt, double real) override;
  void AfterFrame(const Scene& scene) override;
  void FocusChanged(bool focused) override;
  // The engine is shutting down: the state of the last frame is taken now, for a run that the
  // scene's removal ends.
  void ShuttingDown() override { (void)Digest(); }
  // The input script's "kill", which the app sends the scene itself.
  void NoteKill();

  // Writes the session so far as a recent recording, when frames came since the last one
  // written (a session that ends without a run ending: a signal).
  void SaveSession();

  void RunStarted() override;
  void RunEnded(int score) override;

  const Replay& replay() const { return replay_; }
  // Whether a best recording of this build exists (see BestReplay): one did at the start, or a
  // run of this session has beaten the best since.
  bool bestAvailable() const override { return bestScore_ > 0; }
  bool replaying() const override { return false; }
  // The score of the best recording in `folder` made by this build (0 when there is none).
  static int BestScoreIn(const std::string& folder, const std::string& build);

 private:
  void Note(Replay::Event e);
  void FinishRun(Replay::Run run);
  // The digest of the state the last frame ended in, worked out when first asked for: only the
  // checks and the runs' ends need it, not every frame.
  std::uint64_t Digest();
  void Save(const Replay::Run& run);
  bool WriteFile(const std::string& name, const std::string& bytes);
  bool WriteRecent(const std::string& bytes);
  void PruneRecent();

  Replay replay_;
  std::string folder_;
  bool inFrame_ = false;
  bool stopped_ = false;
  std::uint64_t lastDigest_ = 0;
  const Scene* digestOf_ = nullptr;  // the scene the last frame ended in, until its digest is taken
  std::optional<Replay::Run> open_;     // the run under way
  std::optional<Replay::Run> ending_;   // ended in this frame: finished after it
  int bestScore_ = 0;
  int saved_ = 0;
  long savedFrames_ = 0;  // the frames the last file written held
  bool warned_ = false;
  const BestReplay::Source* door_ = nullptr;  // the BestReplay source before this one
};

}  // namespace sky
