// A recording (replays/*.skyreplay, --replay, --verify): any bytes give a replay or one short
// line saying why not. The checksum would stop almost every mutation at the door, so each
// input is also read with its last 8 bytes set to the checksum of the rest, which takes the
// mutations into the decoder; a replay read must write back to bytes that read the same.
#include "platform/replay/ReplayCodec.h"

#include <string>

#include "FuzzSupport.h"

namespace {

void ReadOne(std::string_view bytes) {
  const sky::ReplayReadResult read = sky::ReadReplay(bytes);
  if (!read.replay) {
    fuzz::Check(!read.error.empty() && fuzz::OneShortLine(read.error), "a refusal is one short line");
    return;
  }
  const sky::ReplayReadResult again = sky::ReadReplay(sky::ReplayCodec::Write(*read.replay));
  fuzz::Check(again.replay && *again.replay == *read.replay, "a replay read writes back to the same replay");
}

// FNV-1a, 64 bits, stored little-endian: the recording's own checksum.
std::string WithChecksum(std::string_view bytes) {
  std::string out(bytes.substr(0, bytes.size() - 8));
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : out) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  for (int i = 0; i < 8; ++i) out.push_back(char(h >> (8 * i)));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  ReadOne(bytes);
  if (size >= 8) ReadOne(WithChecksum(bytes));
  return 0;
}
