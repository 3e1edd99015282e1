#pragma once
// Replay: everything that entered the simulation of one session, from the process's launch,
// so that the session can be run again to the same frames (see ReplayRecorder, which makes
// one, ReplayCodec, which turns one into bytes and back, and ReplayPlayer, which plays one).
//
// A session is a function of what is kept here: the build that ran it, the seed, the launch
// options that change the game (--play, --floor, --sandbox), the saved keys as they stood
// before the first scene, and then, frame by frame, the frame's duration and real time and
// every event fed in before it (finger events, key presses, the scripts' "kill", the window's
// focus). The answers of the sandbox services, the state digests and the runs' ends are not
// inputs: a re-simulation must reproduce them, and a replay checks that it does.
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

struct Replay {
  // A saved key as it stood at the start: an INTEGER or a TEXT.
  struct SavedKey {
    std::string key;
    bool isText = false;
    int number = 0;
    std::string text;
    bool operator==(const SavedKey&) const = default;
  };
  // What one frame was run with: Engine::Frame(dt, real, ...).
  struct FrameTime {
    float dt = 0;
    double real = 0;
    bool operator==(const FrameTime&) const = default;
  };
  // Something fed in before frame `frame` (1-based), in the order it happened.
  struct Event {
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, Key, Kill, Focus, Blur };
    long frame = 1;
    Kind kind = Kind::Down;
    int finger = 0;         // touches
    float x = 0, y = 0;     // touches, in logical screen pixels
    bool bypassUi = false;  // touches: a keyboard stand-in, never pressing a control
    int key = 0;            // Key: the KeyCode
    bool operator==(const Event&) const = default;
  };
  // A sandbox answer delivered during frame `frame`: the queue's running number of the call.
  struct Answer {
    long frame = 0;
    long id = 0;
    bool operator==(const Answer&) const = default;
  };
  // The state digest after frame `frame` (see StateDigest).
  struct Check {
    long frame = 0;
    std::uint64_t digest = 0;
    bool operator==(const Check&) const = default;
  };
  // A run of the game: from the frame it started in to the frame it ended in, its score, and
  // the digest of the state it ended in.
  struct Run {
    long startFrame = 0;
    long endFrame = 0;
    int score = 0;
    std::uint64_t digest = 0;
    bool operator==(const Run&) const = default;
  };

  // The recordings this build writes and reads (ReplayCodec refuses any other).
  static constexpr int kFormat = 1;
  // A check every this many frames (one a second).
  static constexpr long kCheckEvery = 60;
  // The longest session kept: four hours of 60 frames a second.
  static constexpr long kMaxFrames = 4L * 60 * 60 * 60;

  std::string build;          // the identity of the build that recorded it (BuildIdentity)
  std::uint64_t seed = 1;
  bool headless = true;       // recorded by the headless runner (else in a window)
  bool play = false;          // --play
  int startFloor = 0;         // --floor
  std::string sandbox;        // --sandbox, every key written out ("platform=android,...")
  std::string firstScene;     // the scene the session opened on
  int bestScore = 0;          // the best recording's score at the start (0: none; see BestReplay)
  std::vector<SavedKey> savedKeys;
  // The social service's best scores at the start, best first (its leaderboard shows them).
  std::vector<std::int64_t> socialScores;
  static constexpr int kSocialScoresKept = 100;
  std::vector<FrameTime> frames;  // frames[i] is frame i + 1
  std::vector<Event> events;      // by frame, in the order they happened
  std::vector<Answer> answers;
  std::vector<Check> checks;
  std::vector<Run> runs;

  long frameCount() const { return long(frames.size()); }
  bool operator==(const Replay&) const = default;
};

}  // namespace sky
