/*
 * Runs the player's game and, when asked, swaps it for a playback of the best run and back again.
 * OpenGame builds the recorder and engine as a pair and CloseGame takes them down; during playback
 * both are gone and player_ holds the engine instead. Frame picks the path on each call: the game,
 * a fast-forward to the run, or the run itself. Playback ends on a touch, at the recording's end
 * or when the recorded game quits, and the menu scene is then opened in a new game.
 */
#include "platform/launch/SessionHost.h"

#include <chrono>
#include <filesystem>

#include "platform/replay/BestReplay.h"
#include "platform/launch/BuildIdentity.h"
#include "platform/replay/ReplayBadge.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/launch/SaveNotice.h"
#include "platform/core/Log.h"
#include "platform/input/internal/InputControl.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/Services.h"
#include "platform/storage/SettingsStore.h"

namespace sky {
namespace {
constexpr auto kFastForwardSlice = std::chrono::milliseconds(25);
// Each Frame call skips at most this many when headless: a run starting at frame 1000 takes four
// calls to reach 960 and a fifth for the last 40.
constexpr int kFastForwardFrames = 240;
}  // namespace

SessionHost::SessionHost(Game game, EngineConfig config, SandboxOptions sandbox, std::string replaysFolder)
    : game_(std::move(game)), config_(std::move(config)), sandbox_(sandbox), folder_(std::move(replaysFolder)) {}

SessionHost::~SessionHost() {
  notice_.reset();
  player_.reset();
  badge_.reset();
  CloseGame();
}

bool SessionHost::Start(const std::string& scene) { return OpenGame(scene); }

// The result changes when a playback starts or ends, so a reference must not be kept across Frame.
Engine& SessionHost::engine() { return player_ ? player_->engine() : *engine_; }

bool SessionHost::OpenGame(const std::string& scene) {
  // Comes first because the header below reads the social service's scores, which belong to the
  // start of the session.
  Services::Configure(sandbox_, config_.dataDir, config_.headless);
  Replay header;
  header.build = BuildIdentity::Get();
  header.seed = config_.seed;
  header.headless = config_.headless;
  header.play = config_.play;
  header.startFloor = config_.startFloor;
  header.sandbox = sandbox_.ToText();
  header.firstScene = scene;
  header.socialScores = Services::sandboxSocial().TopScores(Replay::kSocialScoresKept);
  recorder_ = std::make_unique<ReplayRecorder>(std::move(header), folder_);
  engine_ = std::make_unique<Engine>(config_);
  // The engine gets a plain pointer, so the recorder must outlive it.
  engine_->SetFrameObserver(recorder_.get());
  // The settings are taken before any scene is registered or loaded, and so before the game's
  // scenes can change them.
  recorder_->Begin(engine_->settings());
  if (game_.registerScenes) game_.registerScenes();
  return engine_->LoadFirstScene(scene);
}

void SessionHost::CloseGame() {
  if (engine_) engine_->Shutdown();  // a run still open ends here, and is written
  engine_.reset();
  // Released last, since the engine still reports to it while shutting down.
  recorder_.reset();
}

void SessionHost::Shutdown() {
  if (player_) player_->Finish();
  if (engine_) engine_->Shutdown();
}

void SessionHost::NoteKill() {
  // There is no recorder during a playback, so a kill then is not noted.
  if (recorder_) recorder_->NoteKill();
}

void SessionHost::SaveRecording() {
  if (recorder_) recorder_->SaveSession();
}

void SessionHost::UpdateNotice() {
  // Counting starts the call after the notice is made, so it stays up for 360 frames: the 360th
  // count removes it before that frame is drawn.
  if (notice_ && !notice_->Shown()) notice_.reset();
  // noticeGiven_ is never cleared, so coming back from a playback does not show the notice again.
  if (noticeGiven_ || !engine_) return;
  const std::string text = engine_->settings().cannotSave();
  if (text.empty()) return;
  noticeGiven_ = true;
  notice_ = std::make_unique<SaveNotice>(text);
}

void SessionHost::Frame(float dt, double real, bool draw) {
  UpdateNotice();
  if (!player_) {
    engine_->Frame(dt, real, draw);
    // Checked only after the frame has returned, because starting the playback destroys the engine
    // that was running it.
    if (BestReplay::TakeRequest()) StartBestReplay();
    return;
  }
  // The observer only sets the flag. Ending the playback waits until here, as it destroys the
  // player and removes the observer itself.
  if (touched_) {
    EndBestReplay();
    engine_->Frame(dt, real, draw);
    return;
  }
  // While this is set, presses come from the recording and the observer ignores them; otherwise
  // the recorded touches would end the playback.
  feeding_ = true;
  if (player_->frame() < runStart_) {
    const auto until = std::chrono::steady_clock::now() + kFastForwardSlice;
    bool more = true;
    int steps = 0;
    // The frame is tested before Step, so the loop never steps past the run's start and `more`
    // stays true on arrival.
    while (player_->frame() < runStart_ && (more = player_->Step(false))) {
      // Windowed, a slice of real time a frame keeps the window answering; headless, a fixed
      // number of recorded frames a frame keeps a run repeatable and every frame short.
      if (config_.headless ? ++steps >= kFastForwardFrames : std::chrono::steady_clock::now() >= until) break;
    }
    feeding_ = false;
    if (!more) {  // the recording ended before the run it was kept for began
      EndBestReplay();
      engine_->Frame(dt, real, draw);
      return;
    }
    Engine& e = player_->engine();
    // The skipped steps drew nothing, so one picture is drawn for the whole slice.
    if (draw && e.renderer()) e.AtDrawnPoses([&] { e.renderer()->DrawFrame(); });
    return;
  }
  const bool stepped = player_->Step(draw);
  feeding_ = false;
  // The recording's end, or the recorded game asking to quit: the player's game is back.
  if (!stepped || player_->engine().quitRequested()) {
    EndBestReplay();
    engine_->Frame(dt, real, draw);
  }
}

void SessionHost::StartBestReplay() {
  const std::string path = (std::filesystem::path(folder_) / ReplayRecorder::kBestFile).string();
  ReplayReadResult read =
      folder_.empty() ? ReplayReadResult{{}, "there is no replays folder"} : ReplayCodec::Load(path);
  // Every check that can refuse comes before CloseGame, so a failure costs a log line and the
  // current game goes on.
  if (read.replay && read.replay->build != BuildIdentity::Get()) read = {{}, "it was recorded by another build"};
  if (!read.replay) {
    Log::Warn("replay: the best run cannot be shown: " + read.error);
    return;
  }
  Log::Info("replay: showing the best run (score " +
            std::to_string(read.replay->runs.empty() ? 0 : read.replay->runs.back().score) + ")");
  CloseGame();
  // Playback is shown from the start of the last run; what came before it is simulated undrawn, as
  // the run depends on it.
  runStart_ = read.replay->runs.empty() ? 0 : read.replay->runs.back().startFrame;
  touched_ = false;
  ReplayPlayer::Setup setup;
  setup.window = config_.window;
  setup.render = config_.render;
  player_ = std::make_unique<ReplayPlayer>(*read.replay, game_.registerScenes, setup);
  InputControl::SetObserver([this](const InputControl::RawEvent& e) {
    // Only a new press counts, so a finger still down from before can move or lift without ending
    // the playback.
    if (!feeding_ && e.kind == InputControl::RawKind::Down) touched_ = true;
  });
  badge_ = std::make_unique<ReplayBadge>();
  if (!player_->ready()) EndBestReplay();
}

void SessionHost::EndBestReplay() {
  InputControl::SetObserver(nullptr);
  // Read before the reset below, which destroys the player. The player also has to go before
  // OpenGame builds the next engine.
  if (player_ && player_->divergence()) Log::Warn("replay: " + *player_->divergence());
  player_.reset();
  badge_.reset();
  touched_ = false;
  Log::Info("replay: back to the game");
  if (!OpenGame(game_.menuScene)) Log::Warn("replay: the scene \"" + game_.menuScene + "\" does not exist");
}

}  // namespace sky
