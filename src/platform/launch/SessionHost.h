#pragma once
// SessionHost: the engine the app's frame loop runs, which is either the player's game
// (recorded from its start, see ReplayRecorder) or, after the menu asked for it (BestReplay),
// the best run's recording played back in an engine of its own (see ReplayPlayer).
//
// A replay from the menu: the player's engine is shut down (its recording is complete up to
// its last run's end); the recording is played without drawing up to the best run's start
// (240 recorded frames a frame headless; a slice of about 25 ms a frame in a window, showing
// where it stands), then a frame per frame of the loop; when it ends, or when a finger goes down, the
// player's game starts again, freshly, on its menu ("levelScene"), as at a new launch.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/services/SandboxOptions.h"

namespace sky {

class ReplayRecorder;
class ReplayPlayer;
class ReplayBadge;
class SaveNotice;

class SessionHost {
 public:
  struct Game {
    std::function<void()> registerScenes;
    std::string menuScene;  // where the game starts again after a replay
  };
  // `config`: the player's engine; `sandbox`: its services; `replaysFolder`: where its
  // recordings go ("" keeps them in memory).
  SessionHost(Game game, EngineConfig config, SandboxOptions sandbox, std::string replaysFolder);
  ~SessionHost();
  SessionHost(const SessionHost&) = delete;
  SessionHost& operator=(const SessionHost&) = delete;

  // Opens the player's game on `scene`; false when there is no such scene.
  bool Start(const std::string& scene);
  // The engine on show: the game's, or the replay's.
  Engine& engine();
  // One frame of whichever is on show.
  void Frame(float dt, double real, bool draw);
  bool replaying() const { return player_ != nullptr; }
  // The player's engine shuts down (ending the recording).
  void Shutdown();
  // The input script's "kill", for the player's recording (a replay on show records nothing).
  void NoteKill();
  // Writes the player's recording as it stands, frames since its last run's end included
  // (a session ended by a signal; see ReplayRecorder::SaveSession).
  void SaveRecording();

 private:
  bool OpenGame(const std::string& scene);
  void CloseGame();
  void StartBestReplay();
  void EndBestReplay();

  Game game_;
  EngineConfig config_;
  SandboxOptions sandbox_;
  std::string folder_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<ReplayBadge> badge_;
  // "progress cannot be saved: ...", shown once in the process when the settings say so.
  std::unique_ptr<SaveNotice> notice_;
  bool noticeGiven_ = false;
  void UpdateNotice();
  long runStart_ = 0;         // the best run's first frame
  bool touched_ = false;      // a finger went down while the replay was on show
  bool feeding_ = false;      // the player feeds its recorded events
};

}  // namespace sky
