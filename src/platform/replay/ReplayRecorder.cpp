/*
 * Collects a running session into a Replay and writes it out when a run ends or the session is
 * saved. Observers for fingers, keys and sandbox answers, together with the run marks, append to
 * its lists, each entry stamped with a frame number. The caller brackets every engine frame with
 * BeforeFrame, which adds the frame, and AfterFrame, which takes the digests and completes a run
 * that ended inside it. Every save holds the whole session so far, not just the last run. Once the
 * frame limit is reached, stopped_ keeps the recorded lists as they are.
 */
#include "platform/replay/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/replay/ReplayCodec.h"
#include "platform/replay/StateDigest.h"
#include "platform/core/Log.h"
#include "platform/input/internal/InputControl.h"
#include "platform/input/internal/KeyboardControl.h"
#include "platform/services/Deliveries.h"
#include "platform/storage/SettingsStore.h"

namespace sky {
namespace fs = std::filesystem;
namespace {

Replay::Event::Kind KindOf(InputControl::RawKind k) {
  switch (k) {
    case InputControl::RawKind::Down: return Replay::Event::Kind::Down;
    case InputControl::RawKind::Move: return Replay::Event::Kind::Move;
    case InputControl::RawKind::Up: return Replay::Event::Kind::Up;
    case InputControl::RawKind::Cancel: return Replay::Event::Kind::Cancel;
  }
  // Reached only by a value outside the enumerators, which is recorded as a cancelled touch.
  return Replay::Event::Kind::Cancel;
}

}  // namespace

// Of the header passed in, the descriptive fields stay and the lists are emptied. Without a folder
// everything is still recorded in memory, but no file is read or written.
ReplayRecorder::ReplayRecorder(Replay header, std::string folder)
    : replay_(std::move(header)), folder_(std::move(folder)) {
  replay_.savedKeys.clear();
  replay_.frames.clear();
  replay_.events.clear();
  replay_.answers.clear();
  replay_.checks.clear();
  replay_.runs.clear();
  bestScore_ = folder_.empty() ? 0 : BestScoreIn(folder_, replay_.build);
  // The player starts from this score, so a replayed menu shows its replay button just when the
  // recorded one did.
  replay_.bestScore = bestScore_;
  door_ = BestReplay::Open(this);
  InputControl::SetObserver([this](const InputControl::RawEvent& e) {
    Replay::Event ev;
    ev.kind = KindOf(e.kind);
    ev.finger = e.fingerId;
    ev.x = e.position.x;
    ev.y = e.position.y;
    ev.bypassUi = e.bypassUi;
    Note(ev);
  });
  KeyboardControl::SetObserver([this](KeyCode key) {
    Replay::Event ev;
    ev.kind = Replay::Event::Kind::Key;
    ev.key = int(key);
    Note(ev);
  });
  Deliveries::SetObserver([this](Deliveries::Id id) {
    // No 1 is added here, unlike in Note: an answer comes while a frame runs, and BeforeFrame has
    // already counted that frame.
    if (!stopped_) replay_.answers.push_back({replay_.frameCount(), id});
  });
  RunMarks::SetListener(this);
}

// The observers hold this object and must be gone before it is. Nothing is written here, so a
// session worth keeping needs SaveSession first.
ReplayRecorder::~ReplayRecorder() {
  RunMarks::SetListener(nullptr);
  Deliveries::SetObserver(nullptr);
  KeyboardControl::SetObserver(nullptr);
  InputControl::SetObserver(nullptr);
  BestReplay::Close(this, door_);
}

// Takes the settings as they are now, in place of any taken before. It belongs before the first
// frame, since the player restores these keys before loading its first scene.
void ReplayRecorder::Begin(const SettingsStore& store) {
  replay_.savedKeys.clear();
  for (const auto& [key, value] : store.Entries()) {
    if (value.isInt && (value.number < INT32_MIN || value.number > INT32_MAX)) continue;  // read as missing anyway
    Replay::SavedKey k;
    k.key = key;
    k.isText = !value.isInt;
    k.number = int(value.number);
    k.text = value.text;
    replay_.savedKeys.push_back(std::move(k));
  }
}

void ReplayRecorder::Note(Replay::Event e) {
  if (stopped_) return;
  // With 7 frames recorded the event gets 8, and the player feeds it just before it runs frame 8.
  e.frame = replay_.frameCount() + 1;  // fed in before the next frame
  replay_.events.push_back(e);
}

void ReplayRecorder::NoteKill() {
  Replay::Event e;
  e.kind = Replay::Event::Kind::Kill;
  Note(e);
}

void ReplayRecorder::FocusChanged(bool focused) {
  Replay::Event e;
  e.kind = focused ? Replay::Event::Kind::Focus : Replay::Event::Kind::Blur;
  Note(e);
}

void ReplayRecorder::BeforeFrame(float dt, double real) {
  // Tested before the frame is added, so a full recording has exactly kMaxFrames frames. The flag
  // also keeps the message to one.
  if (!stopped_ && replay_.frameCount() >= Replay::kMaxFrames) {
    stopped_ = true;
    Log::Info("replay recording stopped: the session is longer than a recording can be");
  }
  inFrame_ = true;
  if (!stopped_) replay_.frames.push_back({dt, real});
}

void ReplayRecorder::AfterFrame(const Scene& scene) {
  inFrame_ = false;
  if (stopped_) return;
  // Only the scene's address is noted, and the digest is worked out if someone asks. The scene has
  // to be alive until then.
  digestOf_ = &scene;
  const long frame = replay_.frameCount();
  // Added before a run is finished below, so the file written for that run already contains this
  // frame's check.
  if (frame % Replay::kCheckEvery == 0) replay_.checks.push_back({frame, Digest()});
  if (ending_) {
    Replay::Run run = *ending_;
    ending_.reset();
    FinishRun(run);
  }
}

void ReplayRecorder::RunStarted() {
  if (stopped_) return;
  Replay::Run run;
  run.startFrame = replay_.frameCount();
  open_ = run;
}

void ReplayRecorder::RunEnded(int score) {
  // An end without a start, or one after recording stopped, leaves no run.
  if (stopped_ || !open_) return;
  Replay::Run run = *open_;
  open_.reset();
  run.endFrame = replay_.frameCount();
  run.score = score;
  if (inFrame_) ending_ = run;  // its digest is the state this frame ends in
  else FinishRun(run);          // the session's end: the state of its last frame
}

// Clearing the pointer makes the value last until the next AfterFrame, so a check and a run end in
// one frame cost one digest.
std::uint64_t ReplayRecorder::Digest() {
  if (digestOf_) lastDigest_ = StateDigest::Of(*digestOf_);
  digestOf_ = nullptr;
  return lastDigest_;
}

// The order is needed: the run joins the list before Save so that the file contains it, and
// bestScore_ rises after Save because Save compares with the old best. With a best of 40 and a run
// of 55, raising it first would compare 55 with 55 and leave the best file unwritten.
void ReplayRecorder::FinishRun(Replay::Run run) {
  run.digest = StateDigest::Mix(Digest(), std::uint64_t(std::int64_t(run.score)));
  replay_.runs.push_back(run);
  if (!folder_.empty()) Save(run);
  bestScore_ = std::max(bestScore_, run.score);
}

void ReplayRecorder::SaveSession() {
  // Skips a session that gained no frame since the last write, such as one whose run ended in its
  // last frame.
  if (folder_.empty() || replay_.frameCount() <= savedFrames_) return;
  (void)WriteRecent(ReplayCodec::Write(replay_));
}

void ReplayRecorder::Save(const Replay::Run& run) {
  const std::string bytes = ReplayCodec::Write(replay_);
  (void)WriteRecent(bytes);
  // A tie keeps the older best, and a score of 0 never makes a best file.
  if (run.score > bestScore_) (void)WriteFile(kBestFile, bytes);
}

bool ReplayRecorder::WriteRecent(const std::string& bytes) {
  // Set whether or not the write succeeds, so SaveSession does not try again for the same frames.
  savedFrames_ = replay_.frameCount();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  char name[64];
  // The zero padding makes the order of names the order of time, which PruneRecent relies on. The
  // counter tells apart files written in the same millisecond and wraps from 999 to 000.
  std::snprintf(name, sizeof name, "recent-%013lld-%03d.skyreplay", static_cast<long long>(ms), ++saved_ % 1000);
  // Old recordings are pruned only after the new one is in place, so a failed write costs none of
  // them.
  if (!WriteFile(name, bytes)) return false;
  PruneRecent();
  return true;
}

bool ReplayRecorder::WriteFile(const std::string& name, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path path = fs::path(folder_) / name;
  // Written under another name and then renamed, so a write that breaks off leaves the earlier
  // file of that name whole. The ending also keeps a partial file out of PruneRecent's list.
  const fs::path temp = fs::path(folder_) / (name + ".part");
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // Read after the close, so a failure to open, write or flush shows here.
    ok = bool(out);
  }
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    // Warns once per recorder, not again at every run.
    if (!warned_) Log::Warn("replay: could not write " + path.string());
    warned_ = true;
  }
  return ok;
}

void ReplayRecorder::PruneRecent() {
  std::vector<fs::path> recent;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("recent-") && name.ends_with(".skyreplay")) recent.push_back(it->path());
  }
  // All paths share one folder, so sorting them puts the oldest first.
  std::sort(recent.begin(), recent.end());
  // Adding on the left avoids an unsigned subtraction that would wrap when there are few files. If
  // kKeepRecent were 5, 7 files would lose the first 2 and 3 files none.
  for (size_t i = 0; i + kKeepRecent < recent.size(); ++i) fs::remove(recent[i], ec);
}

// Returns 0 both for a missing file and for one that cannot be used; either way the next run
// scoring above 0 is written as the best.
int ReplayRecorder::BestScoreIn(const std::string& folder, const std::string& build) {
  std::error_code ec;
  const fs::path path = fs::path(folder) / kBestFile;
  // Looks at the entry itself without following a link, so a link to nothing gets the warning
  // below and does not pass for a missing file.
  if (!fs::exists(fs::symlink_status(path, ec))) return 0;
  // A file there that cannot be shown hides the menu's replay button: one line says why.
  const auto unusable = [&](const std::string& why) {
    Log::Warn("replay: " + path.string() + " " + why + "; the menu offers no replay of the best run");
    return 0;
  };
  if (!fs::is_regular_file(path, ec)) return unusable("is not a file");
  const ReplayReadResult read = ReplayCodec::Load(path.string());
  if (!read.replay) return unusable("cannot be read: " + read.error);
  if (read.replay->build != build) return unusable("was recorded by another build (" + read.replay->build + ")");
  if (read.replay->runs.empty()) return unusable("holds no run");
  // The best file is written right after its run joined the list, so the last run in it is the
  // best one.
  return read.replay->runs.back().score;
}

}  // namespace sky
