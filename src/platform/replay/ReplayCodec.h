#pragma once
// ReplayCodec: a Replay as bytes and back. The bytes are compact: varints and deltas, a frame
// that lasted as long as the one before it and whose real time moved on by its duration
// costs nothing but its share of a run-length count (a headless session of an hour is a few
// bytes of frames), a windowed frame a handful; every finger event about a dozen.
//
// Layout: "SKYCLIMB-REPLAY\n", the format number, the header (build, seed, options, first
// scene, saved keys), the frames, the events, the answers, the checks, the runs, then an
// FNV-1a 64-bit checksum of everything before it.
//
// Read is a pure function over bytes meant to face anything (a truncated file, garbage, a
// hostile one): it never reads past the end, never allocates more than the bytes can hold
// (at most Replay::kMaxFrames frames however short the file), and refuses what is wrong with
// one line saying why.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/replay/Replay.h"

namespace sky {

struct ReplayReadResult {
  std::optional<Replay> replay;
  std::string error;  // "truncated or damaged: ...", when there is no replay
};

class ReplayCodec {
 public:
  static constexpr std::string_view kMagic = "SKYCLIMB-REPLAY\n";
  // The longest texts and the most saved keys a recording may carry.
  static constexpr size_t kMaxName = 256;
  static constexpr size_t kMaxText = 64 * 1024;
  static constexpr size_t kMaxSavedKeys = 10000;
  // The largest file Load takes (a recording of kMaxFrames windowed frames is far smaller).
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  static std::string Write(const Replay& replay);
  static ReplayReadResult Read(std::string_view bytes);
  // Reads the file at `path`; the error names what is wrong with it, not the path.
  static ReplayReadResult Load(const std::string& path);
};

// The same reader as a free function, for fuzz targets and tools.
inline ReplayReadResult ReadReplay(std::string_view bytes) { return ReplayCodec::Read(bytes); }

}  // namespace sky
