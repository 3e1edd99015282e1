/*
 * Plays a recorded session again for the command line, either shown with captures or silently to
 * compare scores. Both entry points go through LoadChecked first, which turns a refusal into one
 * stderr line and an empty result that becomes exit code 2. From there a ReplayPlayer owns the
 * engine, and each Step advances the recording until it returns false. Finish is called before the
 * runs and the divergence are read for the result.
 */
#include "platform/launch/ReplayCommands.h"

#include <SDL.h>

#include <cstdio>
#include <optional>

#include "platform/launch/BuildIdentity.h"
#include "platform/launch/Captures.h"
#include "platform/app/Engine.h"
#include "platform/launch/FramePacer.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/TextParsing.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/SandboxOptions.h"

namespace sky {
namespace {

// The recording at `path`, or nothing after one line on stderr.
std::optional<Replay> LoadChecked(const std::string& path) {
  ReplayReadResult read = ReplayCodec::Load(path);
  const std::string quoted = text::Quote(path, text::kPathQuoteLimit);
  if (!read.replay) {
    std::fprintf(stderr, "skyclimb: cannot play %s: %s\n", quoted.c_str(), read.error.c_str());
    return std::nullopt;
  }
  // The recorded input is simulated again, not shown as stored pictures, so only the same build
  // can be expected to take the same course.
  if (read.replay->build != BuildIdentity::Get()) {
    std::fprintf(stderr, "skyclimb: %s was recorded by another build (%s); this is %s\n", quoted.c_str(),
                 text::Quote(read.replay->build).c_str(), BuildIdentity::Get());
    return std::nullopt;
  }
  // The options are the recording's too: a value this build does not know would play back
  // as some other session's.
  SandboxOptions sandbox;
  // Only the error matters here; the parsed options are dropped.
  if (std::optional<std::string> error = SandboxOptions::Parse(read.replay->sandbox, sandbox)) {
    std::fprintf(stderr, "skyclimb: %s holds sandbox options this build does not know (%s): %s\n", quoted.c_str(),
                 text::Quote(read.replay->sandbox).c_str(), error->c_str());
    return std::nullopt;
  }
  // The move is needed: a member of a local is not moved on return by itself, so the whole
  // recording would be copied.
  return std::move(read.replay);
}

// Windowed: until the recording ends, the window closes or Escape is pressed.
void PlayInWindow(ReplayPlayer& player, Captures& captures, const LaunchOptions& o) {
  FramePacer pacer(Time::kTargetFrameRate);
  // With vsync, Present already waits for the display and sleeping too would pace twice. Without a
  // renderer this is false, so the pacer keeps the speed.
  const bool vsync = player.engine().renderer() && player.engine().renderer()->vsync();
  // Frames count from 1: with --frames 3 the loop shows 1, 2 and 3. Unset, only the recording or
  // the user ends it.
  for (long f = 1; !o.frames || f <= *o.frames; ++f) {
    SDL_Event ev;
    bool quit = false;
    // The queue is emptied even after a quit was seen, and the leading `quit ||` keeps later
    // events from clearing it.
    while (SDL_PollEvent(&ev))
      quit = quit || ev.type == SDL_QUIT || (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE);
    if (quit || !player.Step(true)) return;
    captures.TakeScreenshots(player.engine(), f);
    captures.TakeDumps(player.engine(), f);
    if (RenderSystem* r = player.engine().renderer()) r->Present();
    if (!vsync) pacer.SleepUntilNextFrame();
  }
}

}  // namespace

int ReplayCommands::Replay(const LaunchOptions& o, const std::function<void()>& registerScenes) {
  // Written sky::Replay because plain Replay names this method here.
  std::optional<sky::Replay> replay = LoadChecked(o.replayFile);
  if (!replay) return LaunchOptions::kUsageExitCode;
  Captures captures(o);
  ReplayPlayer::Setup setup;
  setup.window = !o.headless;
  ReplayPlayer player(*replay, registerScenes, setup);
  if (!player.ready()) {
    std::fprintf(stderr, "skyclimb: the recording's first scene \"%s\" does not exist\n", replay->firstScene.c_str());
    return LaunchOptions::kUsageExitCode;
  }
  if (o.headless) {
    for (long f = 1; !o.frames || f <= *o.frames; ++f) {
      // Only frames with a screenshot due are drawn: with one at frame 60, the steps before it
      // just simulate. Dumps do not ask for drawing.
      if (!player.Step(captures.ScreenshotDue(f))) break;
      captures.TakeScreenshots(player.engine(), f);
      captures.TakeDumps(player.engine(), f);
    }
  } else {
    PlayInWindow(player, captures, o);
  }
  player.Finish();
  if (player.divergence()) Log::Warn("replay: went apart from the recording at " + *player.divergence());
  // A divergence is only logged; the exit code depends on the captures alone.
  return captures.ExitCode();
}

int ReplayCommands::Verify(const std::string& path, const std::function<void()>& registerScenes) {
  std::optional<sky::Replay> replay = LoadChecked(path);
  if (!replay) return LaunchOptions::kUsageExitCode;
  Log::SetEcho(false);  // the game's log lines would bury the verdict (--log still has them)
  // Drawing is set up but no frame is drawn: the game itself may read the screen (a shared
  // screenshot), and must find it there as it did when recorded.
  bool agree = true;
  {
    // The inner block destroys the player before the echo comes back, so log lines from its
    // teardown stay out of the verdict too.
    ReplayPlayer player(*replay, registerScenes, {});
    while (player.Step(false)) {}
    player.Finish();
    const size_t n = replay->runs.size();
    if (n == 0) {
      std::printf("no run recorded\n");
    } else {
      std::printf("recorded score: %d\n", replay->runs.back().score);
      if (player.runs().size() >= n) std::printf("re-simulated score: %d\n", player.runs()[n - 1].score);
      else std::printf("re-simulated score: none (the run never ended)\n");
      // Compares the last recorded run with the run of the same index. With 3 recorded, index 2 is
      // read, and a player that finished only 2 prints "none" and disagrees.
      agree = player.runs().size() >= n && player.runs()[n - 1].score == replay->runs.back().score;
    }
    // Either case below overrules a matching score, so equal scores with a divergence still give
    // exit code 1.
    if (!player.ready()) {
      std::printf("went apart at the start: the recording's first scene does not exist\n");
      agree = false;
    } else if (player.divergence()) {
      std::printf("went apart at %s\n", player.divergence()->c_str());
      agree = false;
    }
  }
  Log::SetEcho(true);
  std::fflush(stdout);
  return agree ? 0 : LaunchOptions::kMismatchExitCode;
}

}  // namespace sky
