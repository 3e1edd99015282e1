/*
 * Turns a Replay into one compact string of bytes and back, and loads one from a file. The fields
 * carry no tags, so Write and Read must go through them in the same order with the same number
 * formats, which Out and In hold as matching pairs. The string opens with kMagic and the format
 * number and ends with an 8-byte checksum of all that comes before it. In remembers its first
 * failure and gives zeros from then on, so Read can decode on without testing every value, and
 * hands the Replay over only when nothing failed.
 */
#include "platform/replay/ReplayCodec.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/Keyboard.h"

namespace sky {
namespace {

using Kind = Replay::Event::Kind;

// 64-bit FNV-1a: xor first, then multiply. Another order or constant would make recordings already
// written fail their checksum. The bytes are taken as unsigned so that those from 0x80 up are not
// sign-extended into the hash.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Folds the sign into the lowest bit so that small negative numbers stay short in Var: 0, -1, 1,
// -2 become 0, 1, 2, 3. Unzig undoes it exactly over the whole 64-bit range.
std::uint64_t Zig(std::int64_t v) { return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63); }
std::int64_t Unzig(std::uint64_t v) { return std::int64_t(v >> 1) ^ -std::int64_t(v & 1); }

// Write and Read both ask this whether a finger and a place follow the kind byte, so it decides
// the layout of an event.
bool IsTouch(Kind k) { return k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Cancel; }

class Out {
 public:
  void Byte(std::uint8_t b) { s_.push_back(char(b)); }
  // Seven bits a byte, lowest first, with the top bit set on all but the last byte: 300 becomes
  // 0xAC 0x02. Zero takes one byte, and a full 64-bit value takes ten.
  void Var(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(std::uint8_t(v | 0x80));
      v >>= 7;
    }
    Byte(std::uint8_t(v));
  }
  void Signed(std::int64_t v) { Var(Zig(v)); }
  // The lowest `bytes` bytes of `v`, lowest first whatever the machine's own byte order. Used for
  // floats' bits and digests, which are seldom small numbers and could take more room as Var.
  void Fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) Byte(std::uint8_t(v >> (8 * i)));
  }
  void Text(std::string_view t) {
    Var(t.size());
    s_.append(t);
  }
  std::string& str() { return s_; }

 private:
  std::string s_;
};

// Reads what Out wrote, from a view it does not own, so the bytes must outlive it. No read goes
// past the end: it fails instead.
class In {
 public:
  explicit In(std::string_view b) : b_(b) {}
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // The first reason is kept, because later ones are mostly consequences of it.
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }
  size_t left() const { return b_.size() - at_; }

  std::uint8_t Byte() {
    if (failed()) return 0;
    if (at_ >= b_.size()) {
      Fail("it ends too soon");
      return 0;
    }
    return std::uint8_t(b_[at_++]);
  }
  std::uint64_t Var() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = Byte();
      if (failed()) return 0;
      // The tenth byte has room for bit 63 alone. Anything above 1 there would overflow, or
      // continue into an eleventh byte.
      if (shift == 63 && b > 1) break;
      v |= std::uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("a number in it is too long");
    return 0;
  }
  std::int64_t Signed() { return Unzig(Var()); }
  std::uint64_t Fixed(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(Byte()) << (8 * i);
    return v;
  }
  // A count of at most `max`, each item taking at least `minBytes` of what is left.
  std::uint64_t Count(std::uint64_t max, size_t minBytes, const char* what) {
    // Dividing what is left by the smallest item refuses a false count before any loop runs on it:
    // with 90 bytes left and 9 a check, at most 10 checks are believed.
    const std::uint64_t n = Var();
    if (failed()) return 0;
    if (n > max || n > left() / minBytes) {
      Fail(std::string("it claims ") + std::to_string(n) + " " + what + ", more than it can hold");
      return 0;
    }
    return n;
  }
  // A number in [lo, hi].
  std::int64_t Ranged(std::int64_t v, std::int64_t lo, std::int64_t hi, const char* what) {
    // Gives `v` back even when it is out of range; the failure is only recorded, so the caller's
    // loops and the end of Read have to look at failed().
    if (!failed() && (v < lo || v > hi)) Fail(std::string(what) + " " + std::to_string(v) + " is out of range");
    return v;
  }
  std::string Text(size_t max, const char* what) {
    const std::uint64_t n = Var();
    if (failed()) return {};
    if (n > max || n > left()) {
      Fail(std::string(what) + " of " + std::to_string(n) + " bytes is longer than it can be");
      return {};
    }
    // A copy of its own, so the Replay does not depend on the buffer it was read from.
    std::string t(b_.substr(at_, size_t(n)));
    at_ += size_t(n);
    return t;
  }

 private:
  std::string_view b_;
  size_t at_ = 0;
  std::string error_;
};

// --- Frames: each a run of repeats or one frame of its own ---
// A frame "repeats" when it lasted exactly as long as the one before it and its real time is
// the last one plus its duration (every headless frame). Word w: w even, w/2 repeats; w odd,
// one frame: the change of its duration's bits, then how far its real time's bits lie from
// the predicted one.
constexpr float kFirstDt = 1.f / 60.f;

double Predict(double real, float dt) { return real + double(dt); }

void WriteFrames(Out& out, const std::vector<Replay::FrameTime>& frames) {
  out.Var(frames.size());
  // Both sides start from the same imagined frame before the first: kFirstDt long, ending at real
  // time 0. Three frames of kFirstDt whose real times add up exactly are then written as the count
  // 3 and the single word 6.
  std::uint32_t dtBits = std::bit_cast<std::uint32_t>(kFirstDt);
  double real = 0;
  std::uint64_t repeats = 0;
  for (const Replay::FrameTime& f : frames) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f.dt);
    const double predicted = Predict(real, f.dt);
    // Compared as bits, not as numbers, so that a replay gets back the very same values: 0.0 and
    // -0.0 are equal as numbers but would not be the same frame here.
    if (bits == dtBits && std::bit_cast<std::uint64_t>(f.real) == std::bit_cast<std::uint64_t>(predicted)) {
      ++repeats;
    } else {
      // Repeats counted so far come before this frame, so their word has to go out first.
      if (repeats) out.Var(repeats << 1);
      repeats = 0;
      out.Var(1);
      out.Signed(std::int64_t(bits) - std::int64_t(dtBits));
      // The difference wraps around in unsigned arithmetic, and ReadFrames adds it back the same
      // way, so any two bit patterns work. A real time close to the predicted one gives a small
      // number and few bytes.
      out.Signed(std::int64_t(std::bit_cast<std::uint64_t>(f.real) - std::bit_cast<std::uint64_t>(predicted)));
    }
    dtBits = bits;
    real = f.real;
  }
  // A run of repeats that reaches the last frame has no later frame to write it out.
  if (repeats) out.Var(repeats << 1);
}

void ReadFrames(In& in, std::vector<Replay::FrameTime>& frames) {
  const std::uint64_t count = in.Var();
  if (in.failed()) return;
  // The count cannot be held against the bytes left, as Count does, because one word may stand for
  // thousands of frames. kMaxFrames, 864000, is the bound instead.
  if (count > std::uint64_t(Replay::kMaxFrames)) {
    in.Fail("it claims " + std::to_string(count) + " frames, more than a session can have (" +
            std::to_string(Replay::kMaxFrames) + ")");
    return;
  }
  std::uint32_t dtBits = std::bit_cast<std::uint32_t>(kFirstDt);
  double real = 0;
  while (!in.failed() && frames.size() < count) {
    const std::uint64_t w = in.Var();
    if (in.failed()) return;
    std::uint64_t n = 1;
    if (w & 1) {
      const std::int64_t bits = std::int64_t(dtBits) + in.Signed();
      const std::int64_t realDelta = in.Signed();
      if (in.failed()) return;
      if (bits < 0 || bits > 0xffffffffll) return in.Fail("a frame's duration is damaged");
      dtBits = std::uint32_t(bits);
      const float dt = std::bit_cast<float>(dtBits);
      // The prediction uses this frame's new duration, as in WriteFrames, so the duration has to
      // be decoded first.
      real = std::bit_cast<double>(std::bit_cast<std::uint64_t>(Predict(real, dt)) + std::uint64_t(realDelta));
      if (!std::isfinite(dt) || dt < 0 || !std::isfinite(real)) return in.Fail("a frame's duration is damaged");
      frames.push_back({dt, real});
      continue;
    }
    n = w >> 1;
    // A word of 0 repeats would add no frame, and a run may not go past the claimed count. The
    // subtraction cannot wrap, since the loop runs only while there are fewer frames than `count`.
    if (n == 0 || n > count - frames.size()) return in.Fail("its frames do not add up");
    const float dt = std::bit_cast<float>(dtBits);
    for (std::uint64_t i = 0; i < n; ++i) {
      real = Predict(real, dt);
      frames.push_back({dt, real});
    }
  }
}

}  // namespace

std::string ReplayCodec::Write(const Replay& r) {
  Out out;
  out.str().append(kMagic);
  out.Var(Replay::kFormat);
  out.Text(r.build);
  out.Var(r.seed);
  // Bit 0 is headless and bit 1 is play; Read refuses any higher bit.
  out.Byte(std::uint8_t((r.headless ? 1 : 0) | (r.play ? 2 : 0)));
  out.Var(std::uint64_t(r.startFloor));
  out.Text(r.sandbox);
  out.Text(r.firstScene);
  out.Signed(r.bestScore);
  out.Var(r.savedKeys.size());
  for (const Replay::SavedKey& k : r.savedKeys) {
    out.Text(k.key);
    out.Byte(k.isText ? 1 : 0);
    if (k.isText) out.Text(k.text);
    else out.Signed(k.number);
  }
  out.Var(r.socialScores.size());
  for (std::int64_t s : r.socialScores) out.Signed(s);
  WriteFrames(out, r.frames);
  out.Var(r.events.size());
  long frame = 0;
  for (const Replay::Event& e : r.events) {
    // Only the step from the previous event's frame is kept, so events must be in frame order. A
    // step backwards would wrap to a huge number, which Read refuses.
    out.Var(std::uint64_t(e.frame - frame));
    frame = e.frame;
    // The kind takes the low four bits and bypassUi the fifth: a Move that bypasses the UI is
    // 0x11. Kinds other than touches and Key end with this byte.
    out.Byte(std::uint8_t(std::uint8_t(e.kind) | (e.bypassUi ? 0x10 : 0)));
    if (IsTouch(e.kind)) {
      out.Signed(e.finger);
      out.Fixed(std::bit_cast<std::uint32_t>(e.x), 4);
      out.Fixed(std::bit_cast<std::uint32_t>(e.y), 4);
    } else if (e.kind == Kind::Key) {
      out.Var(std::uint64_t(e.key));
    }
  }
  out.Var(r.answers.size());
  frame = 0;
  long id = 0;
  for (const Replay::Answer& a : r.answers) {
    out.Var(std::uint64_t(a.frame - frame));
    // Signed, unlike the frame's step, because answers need not come in the order of their
    // numbers.
    out.Signed(a.id - id);
    frame = a.frame;
    id = a.id;
  }
  out.Var(r.checks.size());
  frame = 0;
  for (const Replay::Check& c : r.checks) {
    out.Var(std::uint64_t(c.frame - frame));
    out.Fixed(c.digest, 8);
    frame = c.frame;
  }
  out.Var(r.runs.size());
  for (const Replay::Run& run : r.runs) {
    out.Var(std::uint64_t(run.startFrame));
    // The run's length, not its end: a run from frame 120 to 300 is written as 120 and 180. Each
    // start is written whole, not as a step from the run before.
    out.Var(std::uint64_t(run.endFrame - run.startFrame));
    out.Signed(run.score);
    out.Fixed(run.digest, 8);
  }
  // The hash is taken before Fixed appends to the same string, so it covers everything but itself.
  out.Fixed(Fnv1a(out.str()), 8);
  return std::move(out.str());
}

ReplayReadResult ReplayCodec::Read(std::string_view bytes) {
  ReplayReadResult result;
  if (!bytes.starts_with(kMagic)) {
    result.error = "not a Skyclimb recording";
    return result;
  }
  // The reader gets the bytes without the checksum, so no field can run into it. Input too short
  // to hold one is cut to kMagic alone, which makes the format read below fail and leaves the
  // error to the size test.
  In in(bytes.substr(0, bytes.size() >= kMagic.size() + 8 ? bytes.size() - 8 : kMagic.size()));
  for (size_t i = 0; i < kMagic.size(); ++i) (void)in.Byte();
  const std::uint64_t format = in.Var();
  // Looked at before the checksum, so that a recording of another format is reported as that and
  // not as damage.
  if (!in.failed() && format != std::uint64_t(Replay::kFormat)) {
    result.error = "a recording of format " + std::to_string(format) + "; this build reads format " +
                   std::to_string(Replay::kFormat);
    return result;
  }
  // The size is tested first because size() - 8 would wrap around on shorter input.
  if (bytes.size() < kMagic.size() + 8 ||
      Fnv1a(bytes.substr(0, bytes.size() - 8)) != In(bytes.substr(bytes.size() - 8)).Fixed(8)) {
    result.error = "truncated or damaged: its checksum does not match";
    return result;
  }

  Replay r;
  const long maxFrame = Replay::kMaxFrames;
  r.build = in.Text(kMaxName, "the build's name");
  r.seed = in.Var();
  const std::uint8_t flags = in.Byte();
  if (!in.failed() && flags > 3) in.Fail("its flags are damaged");
  r.headless = flags & 1;
  r.play = flags & 2;
  r.startFloor = int(in.Ranged(std::int64_t(in.Var() & 0x7fffffff), 0, 100000, "the start floor"));
  r.sandbox = in.Text(kMaxName, "the sandbox options");
  r.firstScene = in.Text(kMaxName, "the first scene's name");
  r.bestScore = int(in.Ranged(in.Signed(), INT32_MIN, INT32_MAX, "the best score"));
  // The smallest saved key is 3 bytes: an empty name's length, the type and a one-byte value. The
  // minimums passed to Count below are found the same way.
  const std::uint64_t keys = in.Count(kMaxSavedKeys, 3, "saved keys");
  for (std::uint64_t i = 0; i < keys && !in.failed(); ++i) {
    Replay::SavedKey k;
    k.key = in.Text(kMaxName * 4, "a saved key's name");
    const std::uint8_t type = in.Byte();
    if (type > 1) in.Fail("a saved key's type is damaged");
    k.isText = type == 1;
    if (k.isText) k.text = in.Text(kMaxText, "a saved text");
    else k.number = int(in.Ranged(in.Signed(), INT32_MIN, INT32_MAX, "a saved number"));
    r.savedKeys.push_back(std::move(k));
  }
  const std::uint64_t social = in.Count(Replay::kSocialScoresKept, 1, "social scores");
  for (std::uint64_t i = 0; i < social && !in.failed(); ++i) r.socialScores.push_back(in.Signed());
  ReadFrames(in, r.frames);
  // Events, answers, checks and runs may only name frames that exist, so the frames have to be
  // read before them.
  const long frames = r.frameCount();

  const std::uint64_t events = in.Count(UINT64_MAX, 2, "events");
  long frame = 0;
  for (std::uint64_t i = 0; i < events && !in.failed(); ++i) {
    Replay::Event e;
    // The step is capped at kMaxFrames + 1 before it becomes signed, so the sum cannot overflow,
    // yet a capped step still lands past the last frame and is refused. A step of 0 means the same
    // frame as the event before; the first must be at least 1.
    frame = long(in.Ranged(std::int64_t(std::min<std::uint64_t>(in.Var(), maxFrame + 1)) + frame, 1, frames,
                           "an event's frame"));
    e.frame = frame;
    const std::uint8_t kind = in.Byte();
    // Bits 5 to 7 have no meaning in this format, so one that is set counts as damage.
    if ((kind & 0x0f) > std::uint8_t(Kind::Blur) || (kind & 0xe0)) in.Fail("an event's kind is damaged");
    e.kind = Kind(kind & 0x0f);
    e.bypassUi = kind & 0x10;
    if (IsTouch(e.kind)) {
      e.finger = int(in.Ranged(in.Signed(), -1000000, 1000000, "a finger"));
      e.x = std::bit_cast<float>(std::uint32_t(in.Fixed(4)));
      e.y = std::bit_cast<float>(std::uint32_t(in.Fixed(4)));
      // Any four bytes make a float, NaN and infinity included, so the place is checked after
      // decoding.
      if (!in.failed() && !(std::isfinite(e.x) && std::isfinite(e.y))) in.Fail("a touch's place is damaged");
    } else if (e.kind == Kind::Key) {
      // Capped before the cast, so that a huge value cannot turn negative on its way to the range
      // check.
      e.key = int(in.Ranged(std::int64_t(std::min<std::uint64_t>(in.Var(), 1000)), 0, int(KeyCode::Back), "a key"));
    }
    r.events.push_back(e);
  }
  const std::uint64_t answers = in.Count(UINT64_MAX, 2, "service answers");
  frame = 0;
  long id = 0;
  for (std::uint64_t i = 0; i < answers && !in.failed(); ++i) {
    frame = long(in.Ranged(std::int64_t(std::min<std::uint64_t>(in.Var(), maxFrame + 1)) + frame, 1, frames,
                           "an answer's frame"));
    const std::int64_t step = in.Signed();
    id = long(in.Ranged(step, -(1ll << 40), 1ll << 40, "an answer's number") + id);
    r.answers.push_back({frame, id});
  }
  // At least 9 bytes each: a frame step of one byte or more and the 8-byte digest.
  const std::uint64_t checks = in.Count(UINT64_MAX, 9, "checks");
  frame = 0;
  for (std::uint64_t i = 0; i < checks && !in.failed(); ++i) {
    frame = long(in.Ranged(std::int64_t(std::min<std::uint64_t>(in.Var(), maxFrame + 1)) + frame, 1, frames,
                           "a check's frame"));
    r.checks.push_back({frame, in.Fixed(8)});
  }
  const std::uint64_t runs = in.Count(UINT64_MAX, 11, "runs");
  for (std::uint64_t i = 0; i < runs && !in.failed(); ++i) {
    Replay::Run run;
    run.startFrame = long(in.Ranged(std::int64_t(std::min<std::uint64_t>(in.Var(), maxFrame + 1)), 0, frames,
                                    "a run's first frame"));
    // The step is never negative, so a run cannot end before it starts.
    run.endFrame = long(in.Ranged(std::int64_t(std::min<std::uint64_t>(in.Var(), maxFrame + 1)) + run.startFrame,
                                  0, frames, "a run's last frame"));
    run.score = int(in.Ranged(in.Signed(), INT32_MIN, INT32_MAX, "a score"));
    run.digest = in.Fixed(8);
    r.runs.push_back(run);
  }
  // Every field decoding well is not enough: bytes left over mean the layout was not the one read
  // here.
  if (!in.failed() && in.left() != 0) in.Fail(std::to_string(in.left()) + " bytes follow its end");
  // The one place where failures of the body are turned into a result. What was decoded up to then
  // is dropped with `r`.
  if (in.failed()) {
    result.error = "truncated or damaged: " + in.error();
    return result;
  }
  result.replay = std::move(r);
  return result;
}

ReplayReadResult ReplayCodec::Load(const std::string& path) {
  ReplayReadResult result;
  std::error_code ec;
  // Asked first because on some systems a folder opens like a file and fails only when read. For a
  // missing path this is false, with no exception, and the open below reports it.
  if (std::filesystem::is_directory(path, ec)) {
    result.error = "it is a folder, not a file";
    return result;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    result.error = "it cannot be opened";
    return result;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Checked before the contents are taken into memory. When the size cannot be told, reading goes
  // ahead.
  if (!ec && size > kMaxFileBytes) {
    result.error = "it is larger (" + std::to_string(size) + " bytes) than a recording can be";
    return result;
  }
  std::ostringstream bytes;
  // An empty file sets the fail state on `bytes`, not on `file`, so it goes on to Read as an empty
  // string.
  bytes << file.rdbuf();
  if (file.bad()) {
    result.error = "it cannot be read";
    return result;
  }
  // The temporary string lives until Read returns, and the result holds copies, so nothing in it
  // points back here.
  return Read(bytes.str());
}

}  // namespace sky
