// The recording's bytes: what is written reads back the same to the bit, a long session stays
// small, and a damaged or hostile file is refused with one line instead of crashing, reading
// past its end or allocating what it claims.
#include "platform/replay/ReplayCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace sky {
namespace {

using Kind = Replay::Event::Kind;

// A windowed session of `frames` frames: durations around 1/60 s with the jitter of a real
// display, real time from a nanosecond clock (so not the sum of the durations), a pause in the
// background, a tap every second and a swipe now and then.
Replay WindowedSession(long frames) {
  Replay r;
  r.build = "skyclimb 0.1 0123456789abcdef";
  r.seed = 987654321987654321ull;
  r.headless = false;
  r.startFloor = 12;
  r.sandbox = "platform=iphone,store=failed,storeInit=success,ads=none,ad=skipped,signin=failure";
  r.firstScene = "splash";
  r.bestScore = 41;
  r.socialScores = {900, 12, -1};
  r.savedKeys = {{"coins", false, 483, ""}, {"selectedSkin", true, 0, "ninja"}, {"empty", true, 0, ""},
                 {"negative", false, -2147483647 - 1, ""}, {"bytes", true, 0, std::string("a\0b\xff", 4)}};
  std::mt19937_64 jitter(7);
  std::normal_distribution<double> ns(16'666'667, 40'000);
  long long clock = 0;
  for (long f = 1; f <= frames; ++f) {
    long long step = (long long)ns(jitter);
    if (f == frames / 2) step += 3'000'000'000;  // three seconds in the background
    clock += step;
    const float dt = f == frames / 2 + 1 ? 0.0161f : float(double(step) * 1e-9);
    r.frames.push_back({dt, double(clock) * 1e-9});
    if (f % 60 == 0) {
      r.events.push_back({f, Kind::Down, 0, 360.5f, 900.25f, false, 0});
      r.checks.push_back({f, jitter()});
    }
    if (f % 60 == 1 && f > 1) r.events.push_back({f, Kind::Up, 0, 360.5f, 900.25f, false, 0});
    if (f % 600 == 0) {
      r.events.push_back({f, Kind::Down, 90, 360, 900, true, 0});
      r.events.push_back({f, Kind::Move, 90, 210, 900, true, 0});
      r.events.push_back({f, Kind::Up, 90, 210, 900, true, 0});
      r.answers.push_back({f, long(f / 600)});
    }
  }
  r.events.push_back({frames, Kind::Key, 0, 0, 0, false, 3});
  r.events.push_back({frames, Kind::Kill, 0, 0, 0, false, 0});
  r.events.push_back({frames, Kind::Blur, 0, 0, 0, false, 0});
  r.events.push_back({frames, Kind::Focus, 0, 0, 0, false, 0});
  r.runs = {{100, 900, 17, 0xfeedfacecafebeefull}, {950, frames, -3, 1}};
  return r;
}

// A headless session: every frame 1/60 s, real time adding it up.
Replay HeadlessSession(long frames) {
  Replay r = WindowedSession(60);
  r.headless = true;
  r.frames.clear();
  double real = 0;
  for (long f = 1; f <= frames; ++f) r.frames.push_back({1.f / 60, real += 1.f / 60});
  r.runs = {{10, frames, 5, 2}};
  return r;
}

std::string Varint(std::uint64_t v) {
  std::string out;
  for (; v >= 0x80; v >>= 7) out.push_back(char(v | 0x80));
  out.push_back(char(v));
  return out;
}

std::uint64_t Fnv(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// `body` (everything after the magic) with the magic in front and a checksum that holds, so
// that the reader looks past the checksum at what the bytes claim.
std::string Sealed(const std::string& body) {
  std::string bytes = std::string(ReplayCodec::kMagic) + body;
  const std::uint64_t sum = Fnv(bytes);
  for (int i = 0; i < 8; ++i) bytes.push_back(char(sum >> (8 * i)));
  return bytes;
}

TEST(ReplayCodecTest, EverythingReadsBackToTheBit) {
  for (const Replay& r : {WindowedSession(1300), HeadlessSession(5000), Replay{}}) {
    const ReplayReadResult read = ReplayCodec::Read(ReplayCodec::Write(r));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_TRUE(*read.replay == r);
    // Bit for bit, beyond what == says about floats.
    for (size_t i = 0; i < r.frames.size(); ++i) {
      ASSERT_EQ(std::signbit(read.replay->frames[i].dt), std::signbit(r.frames[i].dt));
      ASSERT_EQ(read.replay->frames[i].real, r.frames[i].real) << i;
    }
  }
}

TEST(ReplayCodecTest, TenMinutesStayWellUnderAMegabyte) {
  constexpr long kTenMinutes = 36000;
  const size_t windowed = ReplayCodec::Write(WindowedSession(kTenMinutes)).size();
  const size_t headless = ReplayCodec::Write(HeadlessSession(kTenMinutes)).size();
  RecordProperty("windowed_bytes", int(windowed));
  RecordProperty("headless_bytes", int(headless));
  EXPECT_LT(windowed, 400u * 1024) << windowed;
  EXPECT_LT(headless, 40u * 1024) << headless;  // its frames are one run-length count
}

TEST(ReplayCodecTest, EveryTruncationAndEveryFlippedByteIsRefused) {
  const std::string bytes = ReplayCodec::Write(WindowedSession(700));
  for (size_t n = 0; n < bytes.size(); ++n) {
    const ReplayReadResult read = ReplayCodec::Read(std::string_view(bytes).substr(0, n));
    ASSERT_FALSE(read.replay) << n;
    ASSERT_FALSE(read.error.empty());
  }
  for (size_t i = 0; i < bytes.size(); i += 7) {
    std::string damaged = bytes;
    damaged[i] = char(damaged[i] ^ 0x20);
    ASSERT_FALSE(ReplayCodec::Read(damaged).replay) << i;
  }
  EXPECT_EQ(ReplayCodec::Read("GIF89a garbage").error, "not a Skyclimb recording");
  EXPECT_EQ(ReplayCodec::Read(std::string(ReplayCodec::kMagic) + std::string(40, '\xff')).error.substr(0, 21),
            "truncated or damaged:");
}

TEST(ReplayCodecTest, HostileCountsAndSizesAreRefusedWithoutTheirAllocation) {
  // The header of a recording up to its saved keys: format 1, build "b", seed 1, flags 1,
  // floor 0, no sandbox text, scene "s", best 0.
  const std::string head = std::string("\x01\x01" "b" "\x01\x01\x00\x00\x01" "s" "\x00", 10);
  struct Case {
    std::string body;
    const char* says;
  };
  // ... and no saved keys, no social scores.
  const std::string base = head + std::string(2, '\0');
  const Case cases[] = {
      {std::string("\x02", 1), "a recording of format 2; this build reads format 1"},
      {std::string("\x01\xff\xff\xff\xff\x0f", 6), "the build's name of 4294967295 bytes"},
      {head + "\xff\xff\xff\xff\x0f", "saved keys, more than it can hold"},
      {head + std::string(1, '\0') + Varint(101), "social scores, more than it can hold"},
      // Four hours and a frame.
      {base + Varint(Replay::kMaxFrames + 1), "more than a session can have"},
      // 2^62 repeats of the first frame's duration.
      {base + Varint(10) + Varint(1ull << 63), "its frames do not add up"},
      // No frames, then a billion events.
      {base + std::string(1, '\0') + Varint(1'000'000'000), "events, more than it can hold"},
      // One event at frame 1 of a recording without frames.
      {base + std::string("\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 13),
       "an event's frame 1 is out of range"},
      // A number of eleven bytes.
      {base + std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 11), "a number in it is too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ReplayReadResult read = ReplayCodec::Read(Sealed(c.body));
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace sky
