#pragma once
// ReplayPlayer: runs a Replay again in an engine of its own, frame by frame, and checks as it
// goes that the re-simulation agrees with the recording: each kept state digest, each sandbox
// answer (its frame and running number) and each run's end (frame, score, digest). The first
// point where they part is kept as the divergence.
//
// The replay never touches the player's saved data and never records itself: its engine has
// in-memory settings seeded from the recording's saved keys, and its sandbox services keep
// their files (plug-in calls, analytics, the social table, shared screenshots) in a scratch
// folder of their own, removed with the player. Only one engine runs at a time: make the
// player when no other engine is alive. While it lives it answers the menu's BestReplay door
// (a replayed menu shows the replay button as it was).
//
//   ReplayPlayer player(replay, registerScenes, {});
//   while (player.Step(false)) {}
//   player.Finish();
//   if (player.divergence()) ...
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/BestReplay.h"
#include "platform/replay/Replay.h"
#include "platform/app/RunMarks.h"

namespace sky {

class Engine;

class ReplayPlayer : public RunMarks::Listener, public BestReplay::Source {
 public:
  struct Setup {
    bool window = false;  // draw into a real window (else off-screen, when drawing at all)
    bool render = true;   // set up drawing at all (the game may read the screen: keep it as recorded)
  };

  // `registerScenes` registers the game's scenes (GameDefinition::registerScenes).
  ReplayPlayer(const Replay& replay, const std::function<void()>& registerScenes, Setup setup);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // False when the recording's first scene does not exist (nothing can be played).
  bool ready() const { return ready_; }
  Engine& engine() { return *engine_; }
  // Frames played so far; the recording has replay().frameCount().
  long frame() const { return frame_; }
  bool done() const { return frame_ >= replay_.frameCount(); }
  const Replay& replay() const { return replay_; }

  // Feeds the next frame's events and runs it (drawn when `draw`); false when none is left.
  bool Step(bool draw);
  // Ends the session (the engine shuts down, ending a run still open) and checks what the
  // recording still expects.
  void Finish();

  // The runs the re-simulation made, as the recorder would have recorded them.
  const std::vector<Replay::Run>& runs() const { return runs_; }
  // The first point where the re-simulation went another way than the recording, in words
  // ("frame 240: the state digest differs from the recording's", "the end: run 2 never
  // ended; ..."), or nothing.
  const std::optional<std::string>& divergence() const { return divergence_; }

  // Whether a best recording was there at this point of the recorded session (BestReplay).
  bool bestAvailable() const override { return bestScore_ > 0; }
  bool replaying() const override { return true; }

  void RunStarted() override;
  void RunEnded(int score) override;

 private:
  void Feed(const Replay::Event& e);
  void Diverged(const std::string& what);
  void CheckRun(const Replay::Run& run);
  // The digest of the state the last frame ended in, worked out when first asked for.
  std::uint64_t Digest();

  Replay replay_;
  Setup setup_;
  std::string scratch_;
  std::unique_ptr<Engine> engine_;
  bool ready_ = false;
  bool finished_ = false;
  long frame_ = 0;
  size_t nextEvent_ = 0, nextCheck_ = 0, nextAnswer_ = 0;
  bool inFrame_ = false;
  std::uint64_t lastDigest_ = 0;
  bool digestDue_ = false;  // a frame ran since lastDigest_ was taken
  std::optional<Replay::Run> open_, ending_;
  std::vector<Replay::Run> runs_;
  std::optional<std::string> divergence_;
  int bestScore_ = 0;
  const BestReplay::Source* door_ = nullptr;  // the BestReplay source before this one
};

}  // namespace sky
